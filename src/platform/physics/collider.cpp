/*
 * Connects collider components to the physics system and works out their world-space shapes
 * straight from the transforms. Enabling finds the system, takes a serial once and registers;
 * disabling or destruction withdraws a collider that still holds a slot. Setters store the new
 * value and report it through geometry_changed, which does nothing while there is no slot. The
 * world-space functions need only transforms and local dimensions.
 */
#include "platform/physics/collider.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigidbody.hpp"

namespace skycar {
namespace {

Vec3 abs_scale(const Collider& c) {
  // Mirrored objects have negative scale; the absolute value keeps that from flipping the sign of
  // sizes and radii.
  return glm::abs(c.game_object().transform().lossy_scale());
}

Aabb bounds_of_box(const OrientedBox& b) {
  glm::mat3 r = glm::mat3_cast(b.rotation);
  Vec3 extent{0.f};
  // Each rotated axis adds its absolute reach along the world axes: half extents of 1 turned 45
  // degrees about Y give 0.707 + 0.707 = 1.414 along X.
  for (int axis = 0; axis < 3; ++axis) extent += glm::abs(r[axis]) * b.half_extents[axis];
  return {b.center - extent, b.center + extent};
}

}  // namespace

Collider::~Collider() {
  if (system_ && slot_) system_->remove_collider(*this);
}

void Collider::awake() {
  if (!system_) system_ = world().find_service<PhysicsSystem>();
  if (system_ && serial_ == 0) serial_ = system_->next_serial();
}

void Collider::on_enable() {
  if (!system_) system_ = world().find_service<PhysicsSystem>();
  if (!system_) return;
  // Zero means no serial yet. An existing one is kept when the collider is enabled again, so its
  // sort position stays the same.
  if (serial_ == 0) serial_ = system_->next_serial();
  system_->add_collider(*this);
}

void Collider::on_disable() {
  if (system_ && slot_) system_->remove_collider(*this);
}

void Collider::on_destroy() {
  if (system_) system_->forget_collider(*this);
}

void Collider::set_is_trigger(bool trigger) {
  if (trigger == is_trigger_) return;
  is_trigger_ = trigger;
  geometry_changed();
}

void Collider::set_center(Vec3 center) {
  center_ = center;
  geometry_changed();
}

void Collider::on_layer_changed() {
  if (system_ && slot_) system_->collider_layer_changed(*this);
}

void Collider::geometry_changed() {
  if (system_ && slot_) system_->collider_changed(*this);
}

Vec3 Collider::world_center() const {
  return game_object().transform().transform_point(center_);
}

Rigidbody* Collider::attached_rigidbody() const {
  // A disabled body is passed over and the search goes on to the parents.
  auto enabled = [](const Rigidbody& rb) { return rb.enabled(); };
  for (const GameObject* o = &game_object(); o; o = o->parent())
    if (Rigidbody* rb = o->find_component<Rigidbody>(enabled)) return rb;
  return nullptr;
}

Aabb Collider::world_bounds() const {
  switch (shape_) {
    case ColliderShape::Box:
      return bounds_of_box(static_cast<const BoxCollider*>(this)->world_box());
    case ColliderShape::Sphere: {
      float r = static_cast<const SphereCollider*>(this)->world_radius();
      Vec3 c = world_center();
      return {c - Vec3(r), c + Vec3(r)};
    }
    case ColliderShape::Capsule: {
      auto* capsule = static_cast<const CapsuleCollider*>(this);
      Vec3 a, b;
      capsule->world_segment(a, b);
      float r = capsule->world_radius();
      return {glm::min(a, b) - Vec3(r), glm::max(a, b) + Vec3(r)};
    }
  }
  return {};
}

void BoxCollider::set_size(Vec3 size) {
  size_ = size;
  geometry_changed();
}

OrientedBox BoxCollider::world_box() const {
  return {world_center(), size_ * abs_scale(*this) * 0.5f, game_object().transform().rotation()};
}

void SphereCollider::set_radius(float radius) {
  radius_ = radius;
  geometry_changed();
}

float SphereCollider::world_radius() const {
  Vec3 s = abs_scale(*this);
  return radius_ * std::max({s.x, s.y, s.z});
}

void CapsuleCollider::set_radius(float radius) {
  radius_ = radius;
  geometry_changed();
}

void CapsuleCollider::set_height(float height) {
  height_ = height;
  geometry_changed();
}

void CapsuleCollider::set_direction(int axis) {
  // Clamped because direction_ is used as a vector index below.
  direction_ = std::clamp(axis, 0, 2);
  geometry_changed();
}

float CapsuleCollider::world_radius() const {
  Vec3 s = abs_scale(*this);
  // Takes the larger scale of the two axes across the capsule; for direction 1 those are 2 and 0.
  return radius_ * std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
}

void CapsuleCollider::world_segment(Vec3& a, Vec3& b) const {
  Vec3 s = abs_scale(*this);
  // The caps take one radius from each end: height 2 and radius 0.5 at scale 1 leave 0.5. A height
  // below the diameter gives 0, so both ends meet and the capsule becomes a sphere.
  float half = std::max(height_ * s[direction_] * 0.5f - world_radius(), 0.f);
  Vec3 axis{0.f};
  axis[direction_] = 1.f;
  Vec3 d = game_object().transform().rotation() * axis * half;
  Vec3 c = world_center();
  a = c - d;
  b = c + d;
}

}  // namespace skycar
