/*
 * Sets a level up when its content awakes and records how it ends. The controller registers
 * itself, spawns the selected ground vehicle and loads the targets into the session, where the
 * remaining-enemy count then falls as deaths are reported. Both endings set a session flag first,
 * then call the scene's gameplay controller by method name if there is one.
 */
#include "gameplay/level_controller.hpp"

#include <string>

#include "gameplay/game_play_controller.hpp"
#include "gameplay/vehicle_health.hpp"
#include "state/game_objects_container.hpp"
#include "state/game_state_handler.hpp"
#include "state/level_session.hpp"
#include "state/prefabs_container.hpp"

namespace skycar {

void LevelController::awake() {
  World& w = world();
  GameObjectsContainer& registry = *GameObjectsContainer::Instance(w);
  LevelSession& session = *LevelSession::Instance(w);
  registry.levelController = this;

  const std::vector<Template>& cars = registry.prefabsContainer->GroundCars;
  // Selections count from 1 and the list from 0: item 1 takes cars[0], while item 0 gives -1 and
  // ends in the error branch.
  int index = GameStateHandler::Instance(w)->get_Itemselected() - 1;
  if (index >= 0 && index < static_cast<int>(cars.size())) {
    const Transform& at = playerPosition ? playerPosition->transform() : transform();
    GameObject& car =
        w.instantiate(cars[static_cast<std::size_t>(index)], at.position(), at.rotation());
    registry.groundCarRunning = car;
    session.PlayerHealth = vehicle_hit_points(car);
  } else {
    w.log().error("No template for vehicle " + std::to_string(index + 1));
  }

  // The remaining count and the total start equal; only the remaining one falls with kills, so
  // their difference is the number destroyed.
  session.enemiesToKill = enemiesToKill;
  session.totalEnemiesTokill = enemiesToKill;
  session.pointsToReach = pointsToReach;
  session.totalPointsToReach = pointsToReach;
}

void LevelController::LevelComplete() {
  LevelSession::Instance(world())->isLevelWin = true;
  if (GamePlayController* controller = scene_gameplay_controller(world()))
    controller->call("levelComplete");
  world().log().info("Level Win Called");
}

void LevelController::LevelFail() {
  LevelSession::Instance(world())->isLevelFail = true;
  if (GamePlayController* controller = scene_gameplay_controller(world()))
    controller->call("GameOverFunc");
  world().log().info("Level Fail Called");
}

void LevelController::reflect(Reflect<LevelController>& r) {
  using L = LevelController;
  r.field("playerPosition", &L::playerPosition)
      .field("enemiesToKill", &L::enemiesToKill)
      .field("pointsToReach", &L::pointsToReach)
      .method("LevelComplete", &L::LevelComplete)
      .method("LevelFail", &L::LevelFail);
}

}  // namespace skycar
