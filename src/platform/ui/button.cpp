/*
 * Runs a button's bindings on a click and exposes its members by name for reflection.
 */
#include "platform/ui/button.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

namespace skycar::ui {

bool Button::click() {
  if (!clickable()) return false;
  World& w = world();
  // Built beforehand, as the button may not outlive invoke().
  std::string owner = "Button " + game_object().name();
  on_click.invoke(w, owner);
  return true;
}

void Button::reflect(Reflect<Button>& r) {
  r.method("click", &Button::click)
      .field("interactable", &Button::interactable)
      .field("label", &Button::label);
}

}  // namespace skycar::ui
