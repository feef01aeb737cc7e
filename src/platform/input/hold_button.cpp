/*
 * Turns a press on an on-screen button into a held input and key on the TouchControls service, if
 * the world has one, and then runs the bound actions. An explicit release and disabling the button
 * both end in let_go, which undoes the press in the same order: inputs first, bindings after.
 */
#include "platform/input/hold_button.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/input/touch_controls.hpp"

namespace skycar::input {

bool HoldButton::press() {
  if (held_ || !interactable || !is_active_and_enabled()) return false;
  // Set before the bindings run, so a binding that presses this button again is refused.
  held_ = true;
  if (auto* touch = world().find_service<TouchControls>()) {
    if (!input_name.empty()) touch->press_input(input_name);
    if (!key_name.empty()) touch->press_key(key_name);
  }
  World& w = world();
  on_press.invoke(w, "HoldButton " + game_object().name());
  return true;
}

bool HoldButton::release() {
  if (!held_) return false;
  let_go(true);
  return true;
}

void HoldButton::on_disable() {
  // When the object is going away its targets may be going too: only the inputs are let go.
  if (held_) let_go(!game_object().pending_destroy());
}

void HoldButton::let_go(bool run_bindings) {
  // Cleared first: if a release binding hides this button, on_disable finds it not held and
  // on_release does not run twice.
  held_ = false;
  World& w = world();
  if (auto* touch = w.find_service<TouchControls>()) {
    if (!input_name.empty()) touch->release_input(input_name);
    if (!key_name.empty()) touch->release_key(key_name);
  }
  if (run_bindings) on_release.invoke(w, "HoldButton " + game_object().name());
}

void HoldButton::reflect(Reflect<HoldButton>& r) {
  r.method("press", &HoldButton::press)
      .method("release", &HoldButton::release)
      .property("held", &HoldButton::held)
      .field("interactable", &HoldButton::interactable)
      .field("label", &HoldButton::label)
      .field("input_name", &HoldButton::input_name)
      .field("key_name", &HoldButton::key_name);
}

}  // namespace skycar::input
