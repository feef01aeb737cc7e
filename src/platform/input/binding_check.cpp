/*
 * Walks the scene's objects, skipping those about to be destroyed, and hands each button's binding
 * lists the world plus a "Button X" or "HoldButton X" label, so an error can say where it arose.
 */
#include "platform/input/binding_check.hpp"

#include "platform/core/world.hpp"
#include "platform/input/hold_button.hpp"
#include "platform/ui/button.hpp"

namespace skycar::input {

void BindingCheck::scene_loaded(World& world) {
  for (const auto& o : world.objects()) {
    if (o->pending_destroy()) continue;
    for (const ui::Button* b : o->get_components<ui::Button>())
      b->on_click.check(world, "Button " + o->name());
    for (const HoldButton* b : o->get_components<HoldButton>()) {
      b->on_press.check(world, "HoldButton " + o->name());
      b->on_release.check(world, "HoldButton " + o->name());
    }
  }
}

}  // namespace skycar::input
