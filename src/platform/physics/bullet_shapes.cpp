/*
 * Turns a collider and its object's scale into a Bullet shape, and reads the poses at which shapes
 * and bodies are placed. Scale goes into the shape's dimensions, so the transforms carry only
 * position and rotation. BulletWorld passes the scale from shape_pose to make_shape and rebuilds
 * when it changes.
 */
#include "platform/physics/bullet_shapes.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/collider.hpp"

namespace skycar::physics {
namespace {

constexpr float kMinExtent = 1e-3f;
constexpr float kDefaultMargin = 0.04f;

std::unique_ptr<btCollisionShape> capsule(const CapsuleCollider& c, Vec3 scale) {
  int axis = c.direction();
  float radial = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  float r = std::max(c.radius() * radial, kMinExtent);
  // Height includes the round caps, but Bullet takes only the length between them: height 2 and
  // radius 0.5 at scale 1 give 1. A height below the diameter gives 0, a sphere.
  float cylinder = std::max(c.height() * scale[axis] - 2.f * r, 0.f);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

// Bullet keeps the margin inside the box; thin boxes need a thinner one.
void fit_box_margin(btBoxShape& box) {
  btVector3 half = box.getHalfExtentsWithMargin();
  float smallest = std::min({half.x(), half.y(), half.z()});
  // A smallest half extent of 0.02 gives a margin of 0.01; from 0.08 up the default stays.
  box.setMargin(std::min(kDefaultMargin, smallest * 0.5f));
}

}  // namespace

std::unique_ptr<btCollisionShape> make_shape(const Collider& c, Vec3 scale) {
  switch (c.shape()) {
    case ColliderShape::Box: {
      Vec3 half =
          glm::max(static_cast<const BoxCollider&>(c).size() * scale * 0.5f, Vec3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(to_bt(half));
      fit_box_margin(*box);
      return box;
    }
    case ColliderShape::Sphere: {
      float s = std::max({scale.x, scale.y, scale.z});
      float r = std::max(static_cast<const SphereCollider&>(c).radius() * s, kMinExtent);
      return std::make_unique<btSphereShape>(r);
    }
    case ColliderShape::Capsule:
      return capsule(static_cast<const CapsuleCollider&>(c), scale);
  }
  return nullptr;
}

ShapePose shape_pose(const Collider& c) {
  const Transform& t = c.game_object().transform();
  // Without abs, a mirrored object would give negative sizes, which make_shape would clamp to the
  // minimum extent.
  return {t.transform_point(c.center()), t.rotation(), glm::abs(t.lossy_scale())};
}

btTransform object_pose(const GameObject& o) {
  const Transform& t = o.transform();
  return to_bt(t.position(), t.rotation());
}

}  // namespace skycar::physics
