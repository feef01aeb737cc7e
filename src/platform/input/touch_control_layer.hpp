#pragma once

#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace skycar::input {

// Switches on-screen controls when the player's vehicle changes form. Game code sets the
// player state and raises the change flag; on its next frame the layer clears the flag, logs
// the state and switches entries 1 to 3 of `elements` (entry 0 is never touched):
//   state 2 (back to the ground car): entry 1 on, entries 2 and 3 left as they are;
//   state 3 (into the flying car):    entry 1 off, entries 2 and 3 on;
//   any other state (1 at level start): nothing is switched.
// The state and the flag are shared by the whole world, as the static accessors show.
class TouchControlLayer : public Behaviour<TouchControlLayer> {
 public:
  static constexpr std::string_view kClassName = "TouchControlLayer";
  static void reflect(Reflect<TouchControlLayer>& r);

  static int PlayerState(World& world);
  static void SetPlayerState(World& world, int state);
  static bool VehicleChanged(World& world);
  static void SetVehicleChanged(World& world, bool changed);

  void update() override;

  std::vector<Ref<GameObject>> elements;

 private:
  void switch_elements(int state);
  void set_element(std::size_t index, bool active);
};

}  // namespace skycar::input
