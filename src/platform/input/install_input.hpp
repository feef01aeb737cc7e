#pragma once

namespace skycar {
class World;
}

namespace skycar::input {

class Keyboard;
class TouchControls;

struct InputSystems {
  Keyboard& keyboard;
  TouchControls& touch;
};

// Adds the keyboard, the check of the buttons' bindings and the touch-control layer as systems
// (once; later calls return the ones there). Install input before other systems so that frames see
// this frame's input.
InputSystems install_input(World& world);

}  // namespace skycar::input
