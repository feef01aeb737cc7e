/*
 * Converts between Euler angles, directions and quaternions, and moves values toward a target in
 * limited steps. rotate_towards measures the angle with angle_between, turns its step limit into a
 * fraction of that angle and leaves the turn to slerp.
 */
#include "platform/core/math.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

namespace skycar {

Quat quat_from_euler(Vec3 d) {
  Vec3 r = glm::radians(d);
  Quat qx = glm::angleAxis(r.x, kRight);
  Quat qy = glm::angleAxis(r.y, kUp);
  Quat qz = glm::angleAxis(r.z, kForward);
  return qy * qx * qz;
}

static float wrap_degrees(float a) {
  // fmod keeps the sign of its input: -450 becomes -90, then 270.
  a = std::fmod(a, 360.f);
  return a < 0.f ? a + 360.f : a;
}

Vec3 euler_from_quat(const Quat& q) {
  // Inverse of qy * qx * qz, giving angles in [0, 360).
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm indexes columns first, so m[2] is the rotated forward axis, whose y part is -sin(pitch).
  float sx = -m[2][1];
  // Rounding can push the sine just past 1, where asin would return NaN.
  sx = std::clamp(sx, -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near a pitch of 90 degrees either way, yaw and roll turn about the same axis, so yaw takes
    // the whole turn. Pitch 90, yaw 30, roll 10 comes back as yaw 20, roll 0.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  return {wrap_degrees(glm::degrees(x)), wrap_degrees(glm::degrees(y)),
          wrap_degrees(glm::degrees(z))};
}

namespace {

// A level heading under the world's up is a turn about the vertical alone: walkers and cars
// ask for it every frame. Signed as the general case signs it (its largest part positive).
Quat yaw_rotation(float x, float z, float length) {
  // The cosine of the yaw; the half-angle formulas below then give w and y without trigonometric
  // calls. For x = 1, z = 0 it is 0, so w and y are both about 0.707, a 90 degree right turn.
  const float c = z / length;
  const float w = std::sqrt(std::max(0.f, (1.f + c) * 0.5f));
  float y = std::sqrt(std::max(0.f, (1.f - c) * 0.5f));
  if (x < 0.f) y = -y;
  // Negating both parts leaves the rotation unchanged, since q and -q turn alike.
  return -y >= w ? Quat(-w, 0.f, -y, 0.f) : Quat(w, 0.f, y, 0.f);
}

}  // namespace

Quat look_rotation(Vec3 forward, Vec3 up) {
  if (glm::length(forward) < 1e-6f) return kIdentity;
  if (forward.y == 0.f && up == kUp)
    return yaw_rotation(forward.x, forward.z, glm::length(forward));
  Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(kForward, f);  // looking straight up or down
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Quat slerp(const Quat& a, const Quat& b, float t) {
  return glm::normalize(glm::slerp(a, b, std::clamp(t, 0.f, 1.f)));
}

float angle_between(const Quat& a, const Quat& b) {
  // The absolute value treats q and -q as equal, and the cap keeps acos within its domain.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  return glm::degrees(2.f * std::acos(d));
}

Quat rotate_towards(const Quat& from, const Quat& to, float max_degrees) {
  float angle = angle_between(from, to);
  if (angle < 1e-4f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3.
  return slerp(from, to, std::min(1.f, max_degrees / angle));
}

Vec3 move_towards(Vec3 current, Vec3 target, float max_delta) {
  Vec3 d = target - current;
  float len = glm::length(d);
  // Returning the target itself avoids overshooting, and the tiny-length test prevents a division
  // by zero when max_delta is negative.
  if (len <= max_delta || len < 1e-9f) return target;
  return current + d / len * max_delta;
}

float move_towards(float current, float target, float max_delta) {
  if (std::abs(target - current) <= max_delta) return target;
  return current + (target > current ? max_delta : -max_delta);
}

float lerp(float a, float b, float t) {
  return a + (b - a) * std::clamp(t, 0.f, 1.f);
}
float clamp(float v, float lo, float hi) {
  return std::clamp(v, lo, hi);
}

}  // namespace skycar
