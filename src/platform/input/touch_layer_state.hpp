#pragma once

namespace skycar {
class World;
}

namespace skycar::input {

// The touch layer's player state and its change flag. They are class-wide in the touch
// layer, which here means one per world, created on first use so that game code can set
// them whether or not a layer component exists yet.
struct TouchLayerState {
  int player_state = 1;
  bool change_occour = false;

  static TouchLayerState& of(World& world);
};

}  // namespace skycar::input
