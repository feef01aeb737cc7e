/*
 * Adds the descriptions of the state classes to the registry of the world passed in; the registry
 * belongs to that world, so another world needs its own call.
 */
#include "state/state_classes.hpp"

#include "platform/core/world.hpp"
#include "state/game_data.hpp"
#include "state/game_objects_container.hpp"
#include "state/game_state_handler.hpp"
#include "state/level_session.hpp"
#include "state/reward_store_flags.hpp"

namespace skycar {

void register_state_classes(World& world) {
  ClassRegistry& classes = world.classes();
  classes.add(ClassInfo::of<GameStateHandler>());
  classes.add(ClassInfo::of<LevelSession>());
  classes.add(ClassInfo::of<GameObjectsContainer>());
  classes.add(ClassInfo::of<GameData>());
  classes.add(ClassInfo::of<RewardStoreFlags>());
}

}  // namespace skycar
