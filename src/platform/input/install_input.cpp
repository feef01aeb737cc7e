/*
 * Ensures the input systems exist on the world; the keyboard comes first because the touch
 * controls are handed its address.
 */
#include "platform/input/install_input.hpp"

#include "platform/core/world.hpp"
#include "platform/input/binding_check.hpp"
#include "platform/input/keyboard.hpp"
#include "platform/input/touch_controls.hpp"

namespace skycar::input {

InputSystems install_input(World& world) {
  Keyboard& keyboard = world.ensure<Keyboard>();
  world.ensure<BindingCheck>();
  return {keyboard, world.ensure<TouchControls>(&keyboard)};
}

}  // namespace skycar::input
