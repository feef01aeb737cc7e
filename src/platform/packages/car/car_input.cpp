/*
 * Passes the world's keyboard and touch services, looked up afresh on each read, to the input map.
 */
#include "platform/packages/car/car_input.hpp"

#include "platform/input/keyboard.hpp"
#include "platform/input/touch_controls.hpp"

namespace skycar {

CarInputs CarInput::read() const {
  return map.read(world().find_service<input::Keyboard>(),
                  world().find_service<input::TouchControls>());
}

}  // namespace skycar
