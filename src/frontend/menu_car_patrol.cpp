/*
 * Steers and drives the menu car one frame at a time toward a given waypoint.
 */
#include "frontend/menu_car_patrol.hpp"

namespace skycar {

void MenuCarPatrol::move_toward(Vec3 to) {
  Transform& t = transform();
  float dt = world().time().delta_time();
  Vec3 toward = to - t.position();
  // At the waypoint itself there is no direction to face, so the turn is skipped.
  if (glm::length(toward) > 1e-6f) t.set_rotation(slerp(t.rotation(), look_rotation(toward), dt));
  t.translate(kForward * (kSpeed * dt));
}

}  // namespace skycar
