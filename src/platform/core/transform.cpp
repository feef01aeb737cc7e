/*
 * Stores only the pose relative to the parent and works out world values by walking up the parents
 * on each call, so nothing is cached that could go stale. World setters convert their argument
 * into the parent's space and go through the local setters. Those end in written(), which bumps
 * the version and tells the owner.
 */
#include "platform/core/transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.hpp"

namespace skycar {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::set_local_position(Vec3 p) {
  local_position_ = p;
  written();
}
void Transform::set_local_rotation(Quat q) {
  // Normalizing at each write keeps rounding from repeated rotations from building up into a
  // skewed matrix.
  local_rotation_ = glm::normalize(q);
  written();
}
void Transform::set_local_scale(Vec3 s) {
  local_scale_ = s;
  written();
}

void Transform::written() {
  ++version_;
  owner_.pose_written();
}

Vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->transform_point(local_position_) : local_position_;
}

Quat Transform::rotation() const {
  Transform* p = parent();
  return p ? glm::normalize(p->rotation() * local_rotation_) : local_rotation_;
}

Vec3 Transform::lossy_scale() const {
  Transform* p = parent();
  // Scales multiply per axis without regard to rotation, so under a rotated, unevenly scaled
  // parent this only approximates the true world scale.
  return p ? p->lossy_scale() * local_scale_ : local_scale_;
}

void Transform::set_position(Vec3 p) {
  Transform* par = parent();
  set_local_position(par ? par->inverse_transform_point(p) : p);
}

void Transform::set_rotation(Quat q) {
  Transform* par = parent();
  // Cancels the parent's turn first: a world yaw of 90 degrees under a parent yawed by 30 is
  // stored as 60.
  set_local_rotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::set_position_and_rotation(Vec3 p, Quat q) {
  set_position(p);
  set_rotation(q);
}

void Transform::look_at(Vec3 target, Vec3 world_up) {
  Vec3 dir = target - position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (glm::length(dir) < 1e-6f) return;
  set_rotation(look_rotation(dir, world_up));
}

void Transform::translate(Vec3 delta, bool world_space) {
  set_position(position() + (world_space ? delta : rotation() * delta));
}

void Transform::rotate(Vec3 euler_degrees, bool world_space) {
  Quat r = quat_from_euler(euler_degrees);
  // Multiplying on the left turns about the world axes, on the right about the object's own.
  set_rotation(world_space ? r * rotation() : rotation() * r);
}

Mat4 Transform::world_matrix() const {
  Mat4 local = glm::translate(Mat4(1.f), local_position_) * glm::mat4_cast(local_rotation_) *
               glm::scale(Mat4(1.f), local_scale_);
  Transform* p = parent();
  return p ? p->world_matrix() * local : local;
}

Vec3 Transform::transform_point(Vec3 local) const {
  // At the top of the hierarchy the matrix is translate * rotate * scale: apply them directly.
  if (!parent()) return local_position_ + local_rotation_ * (local_scale_ * local);
  return Vec3(world_matrix() * Vec4(local, 1.f));
}

Vec3 Transform::inverse_transform_point(Vec3 world) const {
  return Vec3(glm::inverse(world_matrix()) * Vec4(world, 1.f));
}

Vec3 Transform::inverse_transform_direction(Vec3 world) const {
  return glm::inverse(rotation()) * world;
}

}  // namespace skycar
