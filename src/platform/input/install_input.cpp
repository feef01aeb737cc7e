#include "platform/input/install_input.hpp"

#include <memory>

#include "platform/core/world.hpp"
#include "platform/input/keyboard.hpp"
#include "platform/input/touch_controls.hpp"

namespace skycar::input {

InputSystems install_input(World& world) {
  Keyboard* keyboard = world.find_service<Keyboard>();
  if (!keyboard) keyboard = &world.add_system(std::make_unique<Keyboard>());
  TouchControls* touch = world.find_service<TouchControls>();
  if (!touch) touch = &world.add_system(std::make_unique<TouchControls>(keyboard));
  return {*keyboard, *touch};
}

}  // namespace skycar::input
