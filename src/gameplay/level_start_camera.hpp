#pragma once

#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/world/camera.hpp"

namespace skycar {

class GamePlayController;

// A level's intro camera: it shows the skip button while it runs and hands the view to
// TransformerCamera when it stops (skip button or the end of the intro).
class LevelStartCamera : public Behaviour<LevelStartCamera> {
 public:
  static constexpr std::string_view kClassName = "LevelStartCamera";
  static void reflect(Reflect<LevelStartCamera>& r);

  Ref<Camera> LevelsCamera;  // taken from this object at start
  Ref<GameObject> TransformerCamera;

  void start() override;
  void StopLevelCamera();

  // Cached scene controller, found when the cache is empty.
  GamePlayController* get_GameManager();

 private:
  Ref<GamePlayController> _gameManager;
};

}  // namespace skycar
