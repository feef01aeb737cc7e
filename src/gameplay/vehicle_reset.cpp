/*
 * Finds the active tagged vehicle, snaps it to the closer of the nearest street along z and the
 * nearest along x, and writes that pose with its speeds cleared. Choosing the spot changes
 * nothing; only `ResetVehicle` moves the vehicle.
 */
#include "gameplay/vehicle_reset.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/rigidbody.hpp"

namespace skycar {

namespace {

GameObject* current_vehicle(World& world) {
  for (std::string_view tag : {"Player", "FlyCar"})
    for (GameObject* o : world.find_all_with_tag(tag))
      if (o->active_in_hierarchy()) return o;
  return nullptr;
}

// The road line nearest to `v`, and how far it is.
float nearest_line(const std::vector<float>& lines, float v, float& distance) {
  // An empty list returns `v` itself at infinite distance. Of equally near lines the first wins.
  float best = v;
  distance = std::numeric_limits<float>::infinity();
  for (float line : lines) {
    if (std::abs(v - line) < distance) distance = std::abs(v - line), best = line;
  }
  return best;
}

}  // namespace

void VehicleReset::reflect(Reflect<VehicleReset>& r) {
  r.method("ResetVehicle", &VehicleReset::ResetVehicle).field("height", &VehicleReset::height);
}

VehicleReset::Spot VehicleReset::nearest_street(Vec3 at, Vec3 forward) const {
  float to_x = 0.f, to_z = 0.f;
  float line_x = nearest_line(road_lines, at.x, to_x);  // a street along z at this x
  float line_z = nearest_line(road_lines, at.z, to_z);  // a street along x at this z
  bool along_z = to_x <= to_z;
  float x = std::clamp(at.x, -inner_extent, inner_extent);
  float z = std::clamp(at.z, -inner_extent, inner_extent);
  Vec3 position = along_z ? Vec3{line_x, height, z} : Vec3{x, height, line_z};
  // Only the sign matters, and zero counts as positive.
  float facing = along_z ? forward.z : forward.x;
  Vec3 heading = along_z ? Vec3{0.f, 0.f, facing < 0.f ? -1.f : 1.f}
                         : Vec3{facing < 0.f ? -1.f : 1.f, 0.f, 0.f};
  return {position, look_rotation(heading, kUp)};
}

void VehicleReset::ResetVehicle() {
  GameObject* vehicle = current_vehicle(world());
  if (!vehicle || road_lines.empty()) return;
  Transform& t = vehicle->transform();
  Spot spot = nearest_street(t.position(), t.forward());
  world().log().info("Vehicle reset on the nearest street");
  if (auto* body = vehicle->get_component<Rigidbody>(); body && body->in_simulation()) {
    body->set_velocity(Vec3(0.f));
    body->set_angular_velocity(Vec3(0.f));
    body->move_position(spot.position);
    body->move_rotation(spot.rotation);
  }
  // For a vehicle without a simulated body this is the only move.
  t.set_position_and_rotation(spot.position, spot.rotation);
}

}  // namespace skycar
