#include "platform/world/minimap.hpp"

#include <cmath>

namespace skycar {

void MinimapOverlay::reflect(Reflect<MinimapOverlay>& r) {
  r.field("height", &MinimapOverlay::height)
      .field("is_shown", &MinimapOverlay::is_shown)
      .property("target", &MinimapOverlay::target_ref, &MinimapOverlay::set_target_ref);
}

void MinimapOverlay::set_target(GameObject* target) {
  target_ = target;
  follow();  // the map shows the new target at once, not a frame later
}

void MinimapOverlay::late_update() {
  follow();
}

void MinimapOverlay::follow() {
  GameObject* target = target_.get();
  if (!target || target->pending_destroy()) return;
  const Transform& t = target->transform();
  float yaw = 0.f;
  if (rotate_with_target) {
    Vec3 f = t.forward();
    if (f.x * f.x + f.z * f.z > 1e-8f) yaw = glm::degrees(std::atan2(f.x, f.z));
  }
  // Pitching 90 degrees turns +Z to straight down; the yaw keeps the target's heading up.
  transform().set_position_and_rotation(t.position() + kUp * height,
                                        quat_from_euler({90.f, yaw, 0.f}));
}

}  // namespace skycar
