/*
 * Moves two cameras after a target on each late update, one for a ground car and one for a flying
 * craft. Both take the last shake offset off, work out a place and a turn from the target's
 * transform, let the view blocker pull that place in, and add the new shake last. The damped state
 * lives in the camera's own transform, so the shake has to come off before the position is read.
 */
#include "platform/world/follow_camera.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace skycar {

namespace {

// Heading in degrees of a direction on the ground plane (0 along +Z, 90 along +X).
float heading_of(Vec3 dir) {
  return glm::degrees(std::atan2(dir.x, dir.z));
}

// The remainder lies within -180 to 180, so the turn goes the short way: from 350 to 10 the delta
// is 20, not -340. The result may leave 0 to 360.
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
  // Exponential decay makes steps add up: at rate 2, one step of 0.5 s leaves 0.37 of the
  // distance, and so do two of 0.25 s.
  return 1.f - std::exp(-rate * std::max(dt, 0.f));
}

Vec3 unblocked_view(const ViewBlocker& blocker, Vec3 focus, Vec3 wanted, float margin) {
  if (!blocker) return wanted;
  float length = glm::length(wanted - focus);
  if (length < 1e-4f) return wanted;
  std::optional<float> wall = blocker(focus, wanted);
  if (!wall || *wall >= length) return wanted;
  // With length 10, a wall at 4 and a margin of 0.3, this stands 0.37 of the way out. A wall
  // nearer than the margin gives the focus itself.
  return focus + (wanted - focus) * (std::max(*wall - margin, 0.f) / length);
}

namespace {

// The target's heading and pitch without its roll: forward as the target's, right kept level.
Quat level_frame(const Transform& t) {
  Vec3 forward = t.forward();
  if (flat(forward)) forward = t.rotation() * kUp * -1.f;  // nose straight up or down
  return look_rotation(forward, kUp);
}

}  // namespace

void CameraShake::start(float metres, float seconds) {
  // A new shake never starts weaker than what is left of the old: 0.4 m halfway through leaves 0.2
  // m. The active() test keeps a length_ of 0 from being divided by.
  amplitude_ = std::max(metres, active() ? amplitude_ * left_ / length_ : 0.f);
  length_ = left_ = std::max(seconds, 1e-3f);
}

Vec3 CameraShake::settle(Vec3 position) {
  // Clearing last_ makes a second call harmless, which matters because apply() settles again after
  // late_update() has done so.
  return position - std::exchange(last_, Vec3(0.f));
}

Vec3 CameraShake::apply(Vec3 position, float dt) {
  position = settle(position);
  if (!active()) return position;
  left_ = std::max(0.f, left_ - dt);
  phase_ += dt;
  // Two unrelated wobbles per axis read as a shake, and the same every run.
  float fade = amplitude_ * left_ / length_;
  last_ = fade * Vec3(std::sin(phase_ * 71.f), std::sin(phase_ * 53.f + 1.f) * 0.7f,
                      std::sin(phase_ * 37.f + 2.f) * 0.5f);
  return position + last_;
}

void CarFollowCamera::reflect(Reflect<CarFollowCamera>& r) {
  r.field("distance", &CarFollowCamera::distance)
      .field("height", &CarFollowCamera::height)
      .field("sensitivity", &CarFollowCamera::sensitivity)
      .method("shaking", &CarFollowCamera::shaking)
      .property("target", &CarFollowCamera::target_ref, &CarFollowCamera::set_target_ref)
      .method("SetCarTarget", &CarFollowCamera::set_target_ref);
}

void CarFollowCamera::late_update() {
  GameObject* target = live(target_.get());
  if (!target) return;
  Transform& self = transform();
  const Transform& t = target->transform();
  float dt = world().time().delta_time();
  self.set_position(shake_.settle(self.position()));

  Vec3 target_forward = t.forward();
  Vec3 own_forward = self.forward();
  // A vertical direction has no heading: for the target the camera keeps its own, and for the
  // camera itself the wanted one is taken at once.
  float wanted = flat(target_forward) ? heading_of(own_forward) : heading_of(target_forward);
  float current = flat(own_forward) ? wanted : heading_of(own_forward);
  float heading = lerp_angle(current, wanted, damping_step(rotation_damping * sensitivity, dt));

  Vec3 target_pos = t.position();
  float y = lerp(self.position().y, target_pos.y + height, damping_step(height_damping, dt));
  float rad = glm::radians(heading);
  // Only heading and height are damped; the ground distance is exact. At heading 90 and distance 6
  // this is (6, 0, 0), so the camera stands 6 towards -X.
  Vec3 back{std::sin(rad) * distance, 0.f, std::cos(rad) * distance};
  Vec3 pos = target_pos - back;
  pos.y = y;
  Vec3 focus = target_pos + kUp * look_height;
  self.set_position(unblocked_view(blocker_, focus, pos));
  // Turned before the shake is added, so the shake shifts the view without altering the heading
  // the next frame reads back.
  self.look_at(focus);
  self.set_position(shake_.apply(self.position(), dt));
}

void FollowTargetCamera::reflect(Reflect<FollowTargetCamera>& r) {
  r.field("position_damping", &FollowTargetCamera::position_damping)
      .field("rotation_damping", &FollowTargetCamera::rotation_damping)
      .field("tilt_from", &FollowTargetCamera::tilt_from)
      .field("tilt_per_metre", &FollowTargetCamera::tilt_per_metre)
      .field("max_tilt", &FollowTargetCamera::max_tilt)
      .field("sensitivity", &FollowTargetCamera::sensitivity)
      .method("shaking", &FollowTargetCamera::shaking)
      .property("target", &FollowTargetCamera::target_ref, &FollowTargetCamera::set_target_ref);
}

// The frame turned nose-down about its own right axis by the tilt for that height.
Quat FollowTargetCamera::tilted(Quat frame, float height) const {
  // From 20 m at 0.5 degrees per metre, a height of 50 m tilts 15 degrees. The inner max keeps the
  // clamp's bounds in order if max_tilt is negative.
  float tilt = std::clamp((height - tilt_from) * tilt_per_metre, 0.f, std::max(max_tilt, 0.f));
  if (tilt <= 0.f) return frame;
  return frame * glm::angleAxis(glm::radians(tilt), kRight);
}

void FollowTargetCamera::late_update() {
  GameObject* target = live(target_.get());
  if (!target) return;
  Transform& self = transform();
  const Transform& t = target->transform();
  float dt = world().time().delta_time();

  self.set_position(shake_.settle(self.position()));
  Quat frame = tilted(level_frame(t), t.position().y);
  Vec3 wanted = t.position() + frame * offset;  // heading and pitch of the target, world units
  Vec3 pos = glm::mix(self.position(), wanted, damping_step(position_damping, dt));
  // Checked after damping, because the smoothed place can lie behind a wall even when the wanted
  // one does not.
  pos = unblocked_view(blocker_, t.position(), pos);
  Vec3 look = t.position() + (frame * kForward) * look_ahead;
  Quat rot = self.rotation();
  // Too close to the look point there is no direction to turn to, so the old rotation stays.
  if (glm::length(look - pos) > 1e-4f)
    rot = slerp(rot, look_rotation(look - pos, kUp),
                damping_step(rotation_damping * sensitivity, dt));
  self.set_position_and_rotation(shake_.apply(pos, dt), rot);
}

}  // namespace skycar
