/*
 * Clamps the position of each tagged vehicle into a box, in the fixed step and again in the frame
 * update, which afterwards switches the warning sign by distance to the edge. Nothing is
 * remembered between the passes: each works from the present position and leaves a vehicle already
 * inside untouched.
 */
#include "gameplay/play_area_boundary.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/rigidbody.hpp"

namespace skycar {

namespace {

constexpr std::string_view kVehicleTags[] = {"Player", "FlyCar"};

// The speed along one axis that would carry a held vehicle further out.
float inward(float speed, float position, float limit) {
  // At a limit of 240, a speed of 12 becomes 0 but -12 passes, so a held vehicle can still turn
  // back.
  if (position >= limit) return std::min(speed, 0.f);
  if (position <= -limit) return std::max(speed, 0.f);
  return speed;
}

}  // namespace

void PlayAreaBoundary::reflect(Reflect<PlayAreaBoundary>& r) {
  r.field("half_extent", &PlayAreaBoundary::half_extent)
      .field("ceiling", &PlayAreaBoundary::ceiling)
      .field("floor", &PlayAreaBoundary::floor)
      .field("warning_distance", &PlayAreaBoundary::warning_distance)
      .field("ceiling_warning_distance", &PlayAreaBoundary::ceiling_warning_distance);
}

bool PlayAreaBoundary::near_edge(Vec3 p) const {
  // By default 240 - 25 = 215, so x = -220 is near. The floor gives no warning.
  float edge = half_extent - warning_distance;
  return std::abs(p.x) >= edge || std::abs(p.z) >= edge ||
         p.y >= ceiling - ceiling_warning_distance;
}

void PlayAreaBoundary::fixed_update() {
  hold_all();
}

// Once before the physics steps, and once after them: a flight or driving model that sets its
// velocity after this component has run still never shows its vehicle outside.
void PlayAreaBoundary::hold_all() const {
  for (std::string_view tag : kVehicleTags)
    world().each_with_tag(tag, [this](GameObject* vehicle) {
      hold_inside(*vehicle);
      return true;
    });
}

void PlayAreaBoundary::hold_inside(GameObject& vehicle) const {
  Vec3 p = vehicle.transform().position();
  Vec3 held{std::clamp(p.x, -half_extent, half_extent), std::clamp(p.y, floor, ceiling),
            std::clamp(p.z, -half_extent, half_extent)};
  // Clamping returns an inside coordinate unchanged, so exact comparison is enough here.
  if (held == p) return;
  Rigidbody* body = vehicle.get_component<Rigidbody>();
  if (!body || !body->in_simulation()) {
    vehicle.transform().set_position(held);
    return;
  }
  Vec3 v = body->velocity();
  // Each axis is trimmed by itself: a vehicle pressed against an x wall keeps its speed along z
  // and can slide.
  float up = held.y >= ceiling ? std::min(v.y, 0.f) : held.y <= floor ? std::max(v.y, 0.f) : v.y;
  body->set_velocity({inward(v.x, held.x, half_extent), up, inward(v.z, held.z, half_extent)});
  body->move_position(held);
}

void PlayAreaBoundary::update() {
  hold_all();
  GameObject* sign = warning.get();
  if (!sign) return;
  bool near = false;
  for (std::string_view tag : kVehicleTags)
    world().each_with_tag(tag, [&](GameObject* vehicle) {
      near = near || near_edge(vehicle->transform().position());
      // Returning false ends the walk at the first vehicle near an edge.
      return !near;
    });
  if (sign->active_self() != near) sign->set_active(near);
}

}  // namespace skycar
