/*
 * Ends a level's intro by switching from this object's camera to TransformerCamera, with the skip
 * button shown in between. Both start and StopLevelCamera use the GameObjectsContainer instance
 * unchecked, so the scene must hold one.
 */
#include "gameplay/level_start_camera.hpp"

#include "common/visibility.hpp"
#include "gameplay/game_play_controller.hpp"
#include "state/game_objects_container.hpp"

namespace skycar {

void LevelStartCamera::start() {
  LevelsCamera = game_object().get_component<Camera>();
  set_shown(GameObjectsContainer::Instance(world())->uI.btnSkip, true);
}

void LevelStartCamera::StopLevelCamera() {
  if (Camera* camera = LevelsCamera.get()) camera->set_enabled(false);
  set_shown(TransformerCamera, true);
  // Turns off the whole object carrying this component; the call still runs on to hide the button.
  game_object().set_active(false);
  set_shown(GameObjectsContainer::Instance(world())->uI.btnSkip, false);
}

GamePlayController* LevelStartCamera::get_GameManager() {
  if (!_gameManager) _gameManager = world().find_first<GamePlayController>();
  return _gameManager.get();
}

void LevelStartCamera::reflect(Reflect<LevelStartCamera>& r) {
  using L = LevelStartCamera;
  r.field("LevelsCamera", &L::LevelsCamera)
      .field("TransformerCamera", &L::TransformerCamera)
      .method("StopLevelCamera", &L::StopLevelCamera);
}

}  // namespace skycar
