/*
 * Holds one instance per world in a slot: the first to wake claims it, and a later one destroys
 * its object without touching the slot.
 */
#include "frontend/dont_destroy.hpp"

namespace skycar {

DontDestroy* DontDestroy::instance(World& world) {
  return static_cast<DontDestroy*>(world.instance_slot<DontDestroy>().get());
}

void DontDestroy::awake() {
  Ref<Component>& slot = world().instance_slot<DontDestroy>();
  if (slot && slot.get() != this) {
    world().destroy(game_object());
    return;
  }
  slot = this;
  world().dont_destroy_on_load(game_object());
}

}  // namespace skycar
