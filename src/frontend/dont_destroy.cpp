#include "frontend/dont_destroy.hpp"

#include <typeindex>

namespace skycar {

DontDestroy* DontDestroy::instance(World& world) {
  return static_cast<DontDestroy*>(world.instance_slot(typeid(DontDestroy)).get());
}

void DontDestroy::awake() {
  Ref<Component>& slot = world().instance_slot(typeid(DontDestroy));
  if (slot && slot.get() != this) {
    world().destroy(game_object());
    return;
  }
  slot = this;
  world().dont_destroy_on_load(game_object());
}

}  // namespace skycar
