/*
 * Carries a vehicle change from game code to scene objects through a state and a flag held per
 * world. Setting the state alone switches nothing: update acts only while the flag is up, so both
 * must be set before the layer's next update, in either order.
 */
#include "platform/input/touch_control_layer.hpp"

#include <string>

#include "platform/core/world.hpp"
#include "platform/input/touch_layer_state.hpp"

namespace skycar::input {

int TouchControlLayer::PlayerState(World& world) {
  return TouchLayerState::of(world).player_state;
}

void TouchControlLayer::SetPlayerState(World& world, int state) {
  TouchLayerState::of(world).player_state = state;
}

bool TouchControlLayer::VehicleChanged(World& world) {
  return TouchLayerState::of(world).change_occour;
}

void TouchControlLayer::SetVehicleChanged(World& world, bool changed) {
  TouchLayerState::of(world).change_occour = changed;
}

void TouchControlLayer::update() {
  TouchLayerState& s = TouchLayerState::of(world());
  if (!s.change_occour) return;
  // Lowering the shared flag makes the switch happen once per change; with two layers in one
  // world, the first to update takes it.
  s.change_occour = false;
  world().log().info("PlayerState : " + std::to_string(s.player_state));
  switch_elements(s.player_state);
}

void TouchControlLayer::switch_elements(int state) {
  if (state == 2) {
    set_element(1, true);
  } else if (state == 3) {
    set_element(1, false);
    set_element(2, true);
    set_element(3, true);
  }
}

void TouchControlLayer::set_element(std::size_t index, bool active) {
  // An index past the end of the list or an empty reference is skipped, so a scene may fill in
  // only some of the controls.
  if (index < elements.size() && elements[index]) elements[index]->set_active(active);
}

void TouchControlLayer::reflect(Reflect<TouchControlLayer>& r) {
  // Class-wide in the layer: readable by scripts even when no layer is in the scene.
  r.world_property("PlayerState", &TouchControlLayer::PlayerState,
                   &TouchControlLayer::SetPlayerState)
      .world_property("ChangeOccour", &TouchControlLayer::VehicleChanged,
                      &TouchControlLayer::SetVehicleChanged);
}

}  // namespace skycar::input
