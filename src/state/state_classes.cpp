#include "state/state_classes.hpp"

#include "platform/core/world.hpp"
#include "state/constants1.hpp"
#include "state/game_data.hpp"
#include "state/game_objects_container.hpp"
#include "state/game_state_handler.hpp"
#include "state/global_constant.hpp"

namespace skycar {

void register_state_classes(World& world) {
  ClassRegistry& classes = world.classes();
  classes.add(ClassInfo::of<GameStateHandler>());
  classes.add(ClassInfo::of<Constants1>());
  classes.add(ClassInfo::of<GameObjectsContainer>());
  classes.add(ClassInfo::of<GameData>());
  classes.add(ClassInfo::of<GlobalConstant>());
}

}  // namespace skycar
