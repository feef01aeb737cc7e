#pragma once

// Bullet shapes built from collider components. Private to the physics folder.
#include <btBulletCollisionCommon.h>

#include <memory>

#include "platform/core/math.hpp"

namespace skycar {
class Collider;
class GameObject;
}  // namespace skycar

namespace skycar::physics {

// The collider's shape at the given object scale (absolute values).
std::unique_ptr<btCollisionShape> make_shape(const Collider& c, Vec3 scale);

// Pose of the collider's shape in world space (centre offset applied) and the object's scale.
struct ShapePose {
  Vec3 position{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
  Vec3 scale{1.f};
};
ShapePose shape_pose(const Collider& c);
// The object's world position and rotation (scale is baked into shapes instead).
btTransform object_pose(const GameObject& o);
inline bool same_scale(Vec3 a, Vec3 b) {
  return glm::all(glm::lessThan(glm::abs(a - b), Vec3(1e-6f)));
}

}  // namespace skycar::physics
