#include "platform/world/follow_camera.hpp"

#include <cmath>

namespace skycar {

namespace {

// Heading in degrees of a direction on the ground plane (0 along +Z, 90 along +X).
float heading_of(Vec3 dir) {
  return glm::degrees(std::atan2(dir.x, dir.z));
}

float lerp_angle(float from, float to, float t) {
  float delta = std::remainder(to - from, 360.f);
  return from + delta * t;
}

bool flat(Vec3 v) {
  return v.x * v.x + v.z * v.z < 1e-8f;
}

// A reference to an object that is being destroyed this frame still answers; treat it as gone.
GameObject* live(GameObject* o) {
  return o && !o->pending_destroy() ? o : nullptr;
}

}  // namespace

float damping_step(float rate, float dt) {
  if (rate <= 0.f) return 1.f;
  return 1.f - std::exp(-rate * std::max(dt, 0.f));
}

void CarFollowCamera::reflect(Reflect<CarFollowCamera>& r) {
  r.field("distance", &CarFollowCamera::distance)
      .field("height", &CarFollowCamera::height)
      .property("target", &CarFollowCamera::target_ref, &CarFollowCamera::set_target_ref)
      .method("SetCarTarget", &CarFollowCamera::set_target_ref);
}

void CarFollowCamera::late_update() {
  GameObject* target = live(target_.get());
  if (!target) return;
  Transform& self = transform();
  const Transform& t = target->transform();
  float dt = world().time().delta_time();

  Vec3 target_forward = t.forward();
  Vec3 own_forward = self.forward();
  float wanted = flat(target_forward) ? heading_of(own_forward) : heading_of(target_forward);
  float current = flat(own_forward) ? wanted : heading_of(own_forward);
  float heading = lerp_angle(current, wanted, damping_step(rotation_damping, dt));

  Vec3 target_pos = t.position();
  float y = lerp(self.position().y, target_pos.y + height, damping_step(height_damping, dt));
  float rad = glm::radians(heading);
  Vec3 back{std::sin(rad) * distance, 0.f, std::cos(rad) * distance};
  Vec3 pos = target_pos - back;
  pos.y = y;
  self.set_position(pos);
  self.look_at(target_pos + kUp * look_height);
}

void FollowTargetCamera::reflect(Reflect<FollowTargetCamera>& r) {
  r.field("position_damping", &FollowTargetCamera::position_damping)
      .field("rotation_damping", &FollowTargetCamera::rotation_damping)
      .property("target", &FollowTargetCamera::target_ref, &FollowTargetCamera::set_target_ref);
}

void FollowTargetCamera::late_update() {
  GameObject* target = live(target_.get());
  if (!target) return;
  Transform& self = transform();
  const Transform& t = target->transform();
  float dt = world().time().delta_time();

  Vec3 wanted = t.position() + t.rotation() * offset;  // target's axes, world units
  Vec3 pos = glm::mix(self.position(), wanted, damping_step(position_damping, dt));
  Vec3 look = t.position() + t.forward() * look_ahead;
  Quat rot = self.rotation();
  if (glm::length(look - pos) > 1e-4f)
    rot = slerp(rot, look_rotation(look - pos, t.up()), damping_step(rotation_damping, dt));
  self.set_position_and_rotation(pos, rot);
}

}  // namespace skycar
