#pragma once

// Conversions between the engine's math types and Bullet's. Private to the physics folder.
#include <btBulletDynamicsCommon.h>

#include "platform/core/math.hpp"

namespace skycar::physics {

inline btVector3 to_bt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion to_bt(const Quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline btTransform to_bt(Vec3 p, const Quat& q) {
  return btTransform(to_bt(q), to_bt(p));
}
inline Vec3 to_vec(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline Quat to_quat(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace skycar::physics
