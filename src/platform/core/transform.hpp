/*
 * Holds an object's local pose and offers it in local and world space. The local fields are the
 * single source: world getters combine them with the parents' poses, and direction and Euler
 * helpers derive from the rotation. Writes pass through the three local setters, so the version
 * and the owner's notice cover them all.
 */
#pragma once

#include <cstdint>

#include "platform/core/math.hpp"

namespace skycar {

class GameObject;

// Position, rotation and scale of an object, relative to its parent.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& game_object() const { return owner_; }
  Transform* parent() const;

  // Cheap reads of the stored fields; the world getters below cost a walk to the root.
  Vec3 local_position() const { return local_position_; }
  Quat local_rotation() const { return local_rotation_; }
  Vec3 local_scale() const { return local_scale_; }
  void set_local_position(Vec3 p);
  void set_local_rotation(Quat q);
  void set_local_scale(Vec3 s);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossy_scale() const;
  void set_position(Vec3 p);
  void set_rotation(Quat q);
  void set_position_and_rotation(Vec3 p, Quat q);

  Vec3 euler_angles() const { return euler_from_quat(rotation()); }
  // Euler angles are in degrees and are not stored, so reading them back may give different angles
  // for the same rotation.
  void set_euler_angles(Vec3 degrees) { set_rotation(quat_from_euler(degrees)); }
  Vec3 local_euler_angles() const { return euler_from_quat(local_rotation_); }
  void set_local_euler_angles(Vec3 degrees) { set_local_rotation(quat_from_euler(degrees)); }

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  void look_at(Vec3 target, Vec3 world_up = kUp);
  void look_at(const Transform& target, Vec3 world_up = kUp) {
    look_at(target.position(), world_up);
  }
  void translate(Vec3 delta, bool world_space = false);
  void rotate(Vec3 euler_degrees, bool world_space = false);

  Mat4 world_matrix() const;
  Vec3 transform_point(Vec3 local) const;
  Vec3 inverse_transform_point(Vec3 world) const;
  // Directions ignore position and scale, so their length is kept.
  Vec3 transform_direction(Vec3 local) const { return rotation() * local; }
  Vec3 inverse_transform_direction(Vec3 world) const;

  // Grows on every write to this transform; lets physics tell a teleport from its own moves.
  std::uint64_t version() const { return version_; }

 private:
  // Must follow every change of a local field.
  void written();

  GameObject& owner_;
  Vec3 local_position_{0.f};
  // The identity rotation, with w first.
  Quat local_rotation_{1.f, 0.f, 0.f, 0.f};
  Vec3 local_scale_{1.f};
  std::uint64_t version_ = 0;
};

}  // namespace skycar
