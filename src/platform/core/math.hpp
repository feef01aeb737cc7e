#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace skycar {

// World convention: +Y up, +Z forward, +X right. Rotations are glm's, so a positive turn about
// Y swings +Z toward +X (turns right), about X pitches the nose down, about Z rolls left.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};
inline const Quat kIdentity{1.f, 0.f, 0.f, 0.f};

// Euler angles in degrees, applied Z, then X, then Y (roll, pitch, yaw).
Quat quat_from_euler(Vec3 degrees);
Vec3 euler_from_quat(const Quat& q);

// Rotation that looks along `forward` with `up` as the world up (forward need not be unit).
Quat look_rotation(Vec3 forward, Vec3 up = kUp);
Quat slerp(const Quat& a, const Quat& b, float t);
// Turns `from` toward `to` by at most `max_degrees`.
Quat rotate_towards(const Quat& from, const Quat& to, float max_degrees);
float angle_between(const Quat& a, const Quat& b);  // degrees

Vec3 move_towards(Vec3 current, Vec3 target, float max_delta);
float move_towards(float current, float target, float max_delta);
float lerp(float a, float b, float t);  // t clamped to [0, 1]
float clamp(float v, float lo, float hi);

}  // namespace skycar
