#pragma once

#include <limits>
#include <string_view>
#include <vector>

#include "platform/core/engine.hpp"

namespace skycar {

// A way back for a stuck vehicle: `ResetVehicle` puts the player's current vehicle (the
// active object tagged "Player" or "FlyCar") upright on the nearest street, `height` metres
// above it, facing along the street the way it faced most, at rest. Streets run along x and
// along z through each of `road_lines` (metres from the centre, as the city's data gives them).
// Along the street the spot is kept within `inner_extent` of the centre, so a vehicle stuck at
// the city's edge comes back well inside it.
class VehicleReset : public Behaviour<VehicleReset> {
 public:
  static constexpr std::string_view kClassName = "VehicleReset";
  static void reflect(Reflect<VehicleReset>& r);

  std::vector<float> road_lines;
  float height = 1.f;
  float inner_extent = std::numeric_limits<float>::infinity();

  void ResetVehicle();

  // Where and how a vehicle standing at `at` facing `forward` is put back.
  struct Spot {
    Vec3 position;
    Quat rotation;
  };
  Spot nearest_street(Vec3 at, Vec3 forward) const;
};

}  // namespace skycar
