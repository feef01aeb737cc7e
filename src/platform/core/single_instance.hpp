#pragma once

#include "platform/core/world.hpp"

namespace skycar {

// The class-wide `Instance` rule, written once: the registered instance while it lives,
// otherwise the first live component of the class in the loaded scenes (then registered).
template <class T>
class SingleInstance {
 public:
  static T* Instance(World& world) {
    Ref<Component>& slot = world.instance_slot<T>();
    if (Component* c = slot.get(); c && !c->pending_destroy()) return static_cast<T*>(c);
    T* found = world.find_first<T>();
    slot = found;
    return found;
  }
  static void SetInstance(World& world, T* instance) { world.instance_slot<T>() = instance; }
  // The registered instance while it lives, without a search (none before one registered).
  static T* Registered(World& world) {
    Component* c = world.instance_slot<T>().get();
    return c && !c->pending_destroy() ? static_cast<T*>(c) : nullptr;
  }

 protected:
  // A newcomer while another instance lives destroys itself (its object stays).
  // Returns whether `self` is the registered instance.
  static bool claim_or_destroy(T& self) {
    World& w = self.world();
    Ref<Component>& slot = w.instance_slot<T>();
    Component* current = slot.get();
    if (current && current != &self && !current->pending_destroy()) {
      w.destroy(self);
      return false;
    }
    slot = &self;
    return true;
  }
  // The same for a class whose copy brings its whole object (a kept manager): a newcomer
  // while another instance is registered removes its object.
  static bool claim_or_destroy_object(T& self) {
    World& w = self.world();
    T* current = Registered(w);
    if (current && current != &self) {
      w.destroy(self.game_object());
      return false;
    }
    w.template instance_slot<T>() = &self;
    return true;
  }
  // Registers `self` only when no instance lives; later ones simply stay unregistered.
  static void claim_if_empty(T& self) {
    Ref<Component>& slot = self.world().template instance_slot<T>();
    if (!slot || slot->pending_destroy()) slot = &self;
  }
};

}  // namespace skycar
