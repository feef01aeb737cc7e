/*
 * Keeps one touch state per world, fetched through ensure on every access.
 */
#include "platform/input/touch_layer_state.hpp"

#include "platform/core/world.hpp"

namespace skycar::input {

TouchLayerState& TouchLayerState::of(World& world) {
  return world.ensure<TouchLayerState>();
}

}  // namespace skycar::input
