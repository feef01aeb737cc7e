#include "platform/input/touch_layer_state.hpp"

#include <memory>

#include "platform/core/world.hpp"

namespace skycar::input {

TouchLayerState& TouchLayerState::of(World& world) {
  if (auto* s = world.find_service<TouchLayerState>()) return *s;
  return world.own(std::make_shared<TouchLayerState>());
}

}  // namespace skycar::input
