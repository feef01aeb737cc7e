#include "content/kill_counter_at_spawn.hpp"

#include "gameplay/game_play_controller.hpp"
#include "state/game_objects_container.hpp"

namespace skycar::content {

void KillCounterAtSpawn::awake() {
  if (!GameObjectsContainer::Instance(world())) return;  // a level shown outside a level scene
  if (GamePlayController* game = scene_gameplay_controller(world())) game->UpdateEnemyKill();
}

}  // namespace skycar::content
