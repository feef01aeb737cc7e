#include "gameplay/trigger_to_change_car.hpp"

#include "gameplay/game_play_controller.hpp"
#include "platform/physics/collider.hpp"

namespace skycar {

void TriggerToChangeCar::on_trigger_enter(Collider& other) {
  GameObject& entering = other.game_object();
  if (!entering.compare_tag("FlyCar")) return;
  // A car already on its way out (a second collider of it in the same step) is not changed
  // twice.
  if (entering.pending_destroy()) return;
  world().log().error("Flying Car Collide to  : " + entering.name());
  // Level content is spawned at run time and cannot always be wired to the scene's controller.
  GamePlayController* controller = mGM ? mGM.get() : scene_gameplay_controller(world());
  if (controller) controller->call("FlyCarToCar");
}

void TriggerToChangeCar::reflect(Reflect<TriggerToChangeCar>& r) {
  r.field("mGM", &TriggerToChangeCar::mGM);
}

}  // namespace skycar
