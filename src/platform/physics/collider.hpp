#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace skycar {

class PhysicsSystem;
class Rigidbody;

namespace physics {
class BulletWorld;
struct ColliderSlot;
}  // namespace physics

enum class ColliderShape { Box, Sphere, Capsule };

// Axis-aligned bounds in world space.
struct Aabb {
  Vec3 min{0.f};
  Vec3 max{0.f};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 half_extents() const { return (max - min) * 0.5f; }
  bool contains(Vec3 p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y &&
           p.z <= max.z;
  }
};

// A box in world space: centre, half-sizes along its own axes, and its rotation.
struct OrientedBox {
  Vec3 center{0.f};
  Vec3 half_extents{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
};

// A shape attached to an object. Without a Rigidbody on the object or an ancestor it is static
// scenery; otherwise it is part of that body. A trigger reports overlaps instead of colliding.
// Geometry is in the object's local space and follows the object's scale.
class Collider : public Component {
 public:
  ~Collider() override;

  ColliderShape shape() const { return shape_; }
  bool is_trigger() const { return is_trigger_; }
  void set_is_trigger(bool trigger);
  Vec3 center() const { return center_; }
  void set_center(Vec3 center);

  // The shape in world space, computed from the transforms (physics need not be running).
  Aabb world_bounds() const;
  Vec3 world_center() const;
  // The enabled Rigidbody on this object or the nearest ancestor, if any.
  Rigidbody* attached_rigidbody() const;
  // Order of creation within the world's physics; queries and callbacks are sorted by it.
  std::uint64_t serial() const { return serial_; }
  // Registered with the physics world (enabled, on an active object, physics installed).
  bool in_simulation() const { return slot_ != nullptr; }

  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;
  void on_layer_changed() override;

 protected:
  explicit Collider(ColliderShape shape) : shape_(shape) {}
  // Concrete shapes call this when a dimension changes so the simulation picks it up.
  void geometry_changed();

 private:
  friend class PhysicsSystem;
  friend class physics::BulletWorld;

  ColliderShape shape_;
  bool is_trigger_ = false;
  Vec3 center_{0.f};
  std::uint64_t serial_ = 0;
  PhysicsSystem* system_ = nullptr;
  physics::ColliderSlot* slot_ = nullptr;
};

class BoxCollider : public Extends<BoxCollider, Collider> {
 public:
  static constexpr std::string_view kClassName = "BoxCollider";
  BoxCollider() : Extends(ColliderShape::Box) {}

  Vec3 size() const { return size_; }  // full edge lengths, local space
  void set_size(Vec3 size);
  OrientedBox world_box() const;

 private:
  Vec3 size_{1.f};
};

class SphereCollider : public Extends<SphereCollider, Collider> {
 public:
  static constexpr std::string_view kClassName = "SphereCollider";
  SphereCollider() : Extends(ColliderShape::Sphere) {}

  float radius() const { return radius_; }
  void set_radius(float radius);
  float world_radius() const;  // radius times the largest scale axis

 private:
  float radius_ = 0.5f;
};

// A capsule along one local axis (0 = X, 1 = Y, 2 = Z); height counts both caps.
class CapsuleCollider : public Extends<CapsuleCollider, Collider> {
 public:
  static constexpr std::string_view kClassName = "CapsuleCollider";
  CapsuleCollider() : Extends(ColliderShape::Capsule) {}

  float radius() const { return radius_; }
  void set_radius(float radius);
  float height() const { return height_; }
  void set_height(float height);
  int direction() const { return direction_; }
  void set_direction(int axis);

  // World-space radius and the end points of the segment between the caps' centres.
  float world_radius() const;
  void world_segment(Vec3& a, Vec3& b) const;

 private:
  float radius_ = 0.5f;
  float height_ = 2.f;
  int direction_ = 1;
};

}  // namespace skycar
