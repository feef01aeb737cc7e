#pragma once

#include <memory>
#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"
#include "platform/world/audio_source.hpp"
#include "state/prefabs_container.hpp"
#include "state/ui_container.hpp"

namespace skycar {

class LevelController;
class GamePlayController;

// The gameplay scene's registry: components of the scene reach each other's objects and
// widgets through it instead of through wired references. One per gameplay scene.
class GameObjectsContainer : public Behaviour<GameObjectsContainer>,
                             public SingleInstance<GameObjectsContainer> {
 public:
  static constexpr std::string_view kClassName = "GameObjectsContainer";
  static void reflect(Reflect<GameObjectsContainer>& r);

  void awake() override { claim_or_destroy(*this); }

  UIContainer uI;
  Ref<LevelController> levelController;        // registers itself at creation
  Ref<GamePlayController> gamePlayController;  // registers itself at start
  std::shared_ptr<PrefabsContainer> prefabsContainer;
  Ref<GameObject> groundCarRunning;
  Ref<GameObject> groundCarRunningCamera;
  Ref<GameObject> flyingCarRunning;
  Ref<GameObject> flyingCarRunningCamera;
  Ref<GameObject> mapCamera;
  Ref<AudioSource> gamePlayActionAudioSource;
  Ref<ui::Text> timeText;
  Ref<ui::Text> enemiesToKillText;  // unused: the kill counter is uI.enemiesToKillText
};

}  // namespace skycar
