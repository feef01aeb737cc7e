/*
 * Steps one world's physics and passes component changes and queries on to the Bullet world it
 * owns. A fixed step integrates the registered 2D bodies, steps Bullet, then delivers the events,
 * so callbacks run once all movement is done. The class itself keeps only the step count, the
 * serial counter and the list of 2D bodies; the other state is held by the Bullet world or on the
 * components, such as a collider's slot.
 */
#include "platform/physics/physics_system.hpp"

#include <algorithm>

#include "platform/core/world.hpp"
#include "platform/physics/bullet_world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/rigidbody_2d.hpp"

namespace skycar {

// Both this system and the Bullet world are given the world by reference, so it must outlive the
// system.
PhysicsSystem::PhysicsSystem(World& world)
    : world_(world), bullet_(std::make_unique<physics::BulletWorld>(world)) {}

PhysicsSystem::~PhysicsSystem() {
  // Bodies still registered would otherwise keep a pointer to a destroyed system.
  for (Rigidbody2D* rb : bodies_2d_) rb->system_ = nullptr;
}

void PhysicsSystem::fixed_step(World&, float dt) {
  // Counted before anything moves, so a callback run during the first step reads a step_count of
  // 1.
  ++steps_;
  // Copy: a body may be removed while another moves (none do today, but it costs nothing).
  auto bodies_2d = bodies_2d_;
  for (Rigidbody2D* rb : bodies_2d) rb->integrate(dt);
  bullet_->step(dt);
  bullet_->deliver_events();
}

Vec3 PhysicsSystem::gravity() const {
  return bullet_->gravity();
}
void PhysicsSystem::set_gravity(Vec3 g) {
  bullet_->set_gravity(g);
}

void PhysicsSystem::set_layer_collision(std::string_view a, std::string_view b, bool collide) {
  set_layer_collision(world_.layers().layer(a), world_.layers().layer(b), collide);
}

void PhysicsSystem::set_layer_collision(int a, int b, bool collide) {
  bullet_->set_layer_collision(a, b, collide);
}

bool PhysicsSystem::layers_collide(int a, int b) const {
  return bullet_->layers_collide(a, b);
}

void PhysicsSystem::ignore_collision(Collider& a, Collider& b, bool ignore) {
  // Serial 0 means none given yet, since next_serial starts at 1. Colliders may get theirs here, a
  // before b: with the counter at 7 and both new, a becomes 8 and b 9. A collider that has a
  // serial keeps it, so its place in the event order does not change.
  if (a.serial_ == 0) a.serial_ = next_serial();
  if (b.serial_ == 0) b.serial_ = next_serial();
  bullet_->ignore_collision(a, b, ignore);
}

bool PhysicsSystem::ignoring(const Collider& a, const Collider& b) const {
  return bullet_->ignoring(a, b);
}

std::vector<Collider*> PhysicsSystem::overlap_box(Vec3 center, Vec3 half_extents, Quat rotation,
                                                  std::uint32_t layer_mask,
                                                  bool include_triggers) const {
  std::vector<Collider*> out;
  overlap_box_into(out, center, half_extents, rotation, layer_mask, include_triggers);
  return out;
}

void PhysicsSystem::overlap_box_into(std::vector<Collider*>& out, Vec3 center, Vec3 half_extents,
                                     Quat rotation, std::uint32_t layer_mask,
                                     bool include_triggers) const {
  // Box needs unit axes, and mat3_cast gives them only for a unit quaternion: w, x, y, z of 0, 0,
  // 0, 2 would put -7 on the diagonal where the normalized one has -1. The absolute value lets a
  // caller pass corners in either order, so half extents of -1, 2, 3 become 1, 2, 3.
  physics::Box box{center, glm::mat3_cast(glm::normalize(rotation)), glm::abs(half_extents)};
  bullet_->overlap(box, layer_mask, include_triggers, out);
}

std::vector<Collider*> PhysicsSystem::overlap_sphere(Vec3 center, float radius,
                                                     std::uint32_t layer_mask,
                                                     bool include_triggers) const {
  std::vector<Collider*> out;
  // A negative radius becomes 0, which tests the centre point alone rather than nothing.
  bullet_->overlap(physics::Sphere{center, std::max(radius, 0.f)}, layer_mask, include_triggers,
                   out);
  return out;
}

std::vector<Collider*> PhysicsSystem::colliders_on(std::uint32_t layer_mask,
                                                   bool include_triggers) const {
  std::vector<Collider*> out;
  bullet_->colliders_on(layer_mask, include_triggers, out);
  return out;
}

void PhysicsSystem::colliders_on_into(std::vector<Collider*>& out, std::uint32_t layer_mask,
                                      bool include_triggers) const {
  bullet_->colliders_on(layer_mask, include_triggers, out);
}

std::optional<RaycastHit> PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float max_distance,
                                                 std::uint32_t layer_mask,
                                                 bool include_triggers) const {
  return bullet_->raycast(origin, direction, max_distance, layer_mask, include_triggers);
}

int PhysicsSystem::body_count() const {
  return bullet_->body_count();
}
int PhysicsSystem::awake_body_count() const {
  return bullet_->awake_body_count();
}
int PhysicsSystem::collider_count() const {
  return bullet_->collider_count();
}

void PhysicsSystem::add_collider(Collider& c) {
  // The collider keeps the slot it is given here until remove_collider clears it.
  c.slot_ = bullet_->add_collider(c);
}

void PhysicsSystem::remove_collider(Collider& c) {
  bullet_->remove_collider(c);
  // Cleared after the call, so the Bullet world still sees the slot while it removes the collider.
  c.slot_ = nullptr;
}

void PhysicsSystem::collider_changed(Collider& c) {
  bullet_->rebuild_collider(c);
}
void PhysicsSystem::collider_layer_changed(Collider& c) {
  bullet_->layer_changed(c);
}
void PhysicsSystem::forget_collider(Collider& c) {
  bullet_->forget(c);
}
void PhysicsSystem::add_body(Rigidbody& rb) {
  bullet_->add_body(rb);
}
void PhysicsSystem::remove_body(Rigidbody& rb) {
  bullet_->remove_body(rb);
}

void PhysicsSystem::body_settings_changed(Rigidbody& rb) {
  // A body without a record has nothing to apply the settings to, so the change is skipped here.
  if (rb.record_) bullet_->apply_settings(*rb.record_);
}

void PhysicsSystem::add_body_2d(Rigidbody2D& rb) {
  // A body listed twice would be integrated twice in each step, so a repeated add does nothing.
  if (std::find(bodies_2d_.begin(), bodies_2d_.end(), &rb) == bodies_2d_.end())
    bodies_2d_.push_back(&rb);
}

void PhysicsSystem::remove_body_2d(Rigidbody2D& rb) {
  // Keeps the order of the remaining bodies, and so the order they are integrated in. Removing a
  // body that is not listed does nothing.
  std::erase(bodies_2d_, &rb);
}

PhysicsSystem& install_physics(World& world) {
  return world.ensure<PhysicsSystem>(world);
}

}  // namespace skycar
