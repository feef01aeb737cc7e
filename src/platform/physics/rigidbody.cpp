/*
 * Applies a component's settings, velocities, forces and moves either to a live Bullet body or,
 * while none exists, to the component's own fields and transform. The switch is record_: when it
 * is null, reads and writes stay local, and when it is set they go through system_ to the Bullet
 * world. Enabling looks up the physics system and asks it to add the body, and disabling asks for
 * its removal. Setting changes are stored first and then announced, so the simulation can pick up
 * the new values.
 */
#include "platform/physics/rigidbody.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/bullet_world.hpp"
#include "platform/physics/physics_system.hpp"

namespace skycar {

using physics::to_bt;
using physics::to_quat;
using physics::to_vec;

void Rigidbody::reflect(Reflect<Rigidbody>& r) {
  r.property("mass", &Rigidbody::mass, &Rigidbody::set_mass);
  r.property("drag", &Rigidbody::drag, &Rigidbody::set_drag);
  r.property("angularDrag", &Rigidbody::angular_drag, &Rigidbody::set_angular_drag);
  r.property("useGravity", &Rigidbody::use_gravity, &Rigidbody::set_use_gravity);
  r.property("isKinematic", &Rigidbody::is_kinematic, &Rigidbody::set_is_kinematic);
  r.property("freezeRotation", &Rigidbody::freeze_rotation, &Rigidbody::set_freeze_rotation);
}

Rigidbody& add_rigidbody(GameObject& object) {
  // Returning the existing component matters because awake() destroys a second one, which would
  // leave the caller holding a reference to a component on its way out.
  if (Rigidbody* rb = object.get_component<Rigidbody>()) return *rb;
  return object.add_component<Rigidbody>();
}

Rigidbody::~Rigidbody() {
  if (system_ && record_) system_->bullet().discard_body(*this);
}

void Rigidbody::awake() {
  // One body per object: the newcomer goes.
  if (game_object().get_component<Rigidbody>() != this) {
    // on_enable() checks this mark and returns early, so the extra component does not ask for a
    // body of its own.
    duplicate_ = true;
    world().log().warning("A second Rigidbody on '" + game_object().name() + "' was removed.");
    world().destroy(*this);
  }
}

void Rigidbody::on_enable() {
  if (duplicate_) return;
  if (!system_) system_ = world().find_service<PhysicsSystem>();
  if (system_) system_->add_body(*this);
}

void Rigidbody::on_disable() {
  if (system_ && record_) system_->remove_body(*this);
}

void Rigidbody::set_mass(float mass) {
  // Mass must stay above zero because add_force() divides by it for an impulse outside the
  // simulation. Both 0 and -3 become 1e-6.
  mass_ = mass > 0.f ? mass : 1e-6f;
  // A non-null record_ is taken to imply a non-null system_, so this and the other setters test
  // record_ alone.
  if (record_) system_->body_settings_changed(*this);
}

void Rigidbody::set_drag(float drag) {
  drag_ = drag < 0.f ? 0.f : drag;
  if (record_) system_->body_settings_changed(*this);
}

void Rigidbody::set_angular_drag(float drag) {
  angular_drag_ = drag < 0.f ? 0.f : drag;
  if (record_) system_->body_settings_changed(*this);
}

void Rigidbody::set_use_gravity(bool on) {
  use_gravity_ = on;
  if (record_) system_->body_settings_changed(*this);
}

void Rigidbody::set_is_kinematic(bool kinematic) {
  if (kinematic == is_kinematic_) return;
  is_kinematic_ = kinematic;
  if (record_) system_->body_settings_changed(*this);
}

void Rigidbody::set_constraints(std::uint32_t flags) {
  // Bits outside the six axis flags are dropped: 17 & 126 leaves 16, the X rotation lock.
  constraints_ = flags & rigidbody_constraints::kFreezeAll;
  if (record_) system_->body_settings_changed(*this);
}

bool Rigidbody::freeze_rotation() const {
  // True only when all three rotation bits are set. With X alone locked, 16 & 112 is 16, not 112,
  // so the result is false.
  return (constraints_ & rigidbody_constraints::kFreezeRotation) ==
         rigidbody_constraints::kFreezeRotation;
}

void Rigidbody::set_freeze_rotation(bool freeze) {
  namespace rc = rigidbody_constraints;
  // Position locks survive both ways: 2 becomes 114 when frozen and returns to 2 when released.
  set_constraints(freeze ? constraints_ | rc::kFreezeRotation
                         : constraints_ & ~rc::kFreezeRotation);
}

Vec3 Rigidbody::velocity() const {
  return record_ ? to_vec(record_->body()->getLinearVelocity()) : velocity_;
}

void Rigidbody::set_velocity(Vec3 v) {
  if (record_) {
    system_->bullet().set_velocity(*record_, v);
  } else {
    velocity_ = v;
  }
}

Vec3 Rigidbody::angular_velocity() const {
  return record_ ? to_vec(record_->body()->getAngularVelocity()) : angular_velocity_;
}

void Rigidbody::set_angular_velocity(Vec3 w) {
  if (!record_) {
    angular_velocity_ = w;
    return;
  }
  btRigidBody* b = record_->body();
  // Bullet stores the velocity as given, so the per-axis factor is applied here. With factor (0,
  // 1, 0), a request of (3, 2, 0) becomes (0, 2, 0).
  b->setAngularVelocity(to_bt(w) * b->getAngularFactor());
  // A zero velocity does not wake the body, so clearing the spin of a sleeping one leaves it
  // asleep.
  if (w != Vec3(0.f)) system_->bullet().wake(*record_);
}

Vec3 Rigidbody::position() const {
  return record_ ? to_vec(record_->body()->getWorldTransform().getOrigin())
                 : transform().position();
}

Quat Rigidbody::rotation() const {
  return record_ ? to_quat(record_->body()->getWorldTransform().getRotation())
                 : transform().rotation();
}

void Rigidbody::add_force(Vec3 force, ForceMode mode) {
  if (!record_) {
    // Out of the simulation only instant changes can be kept for later.
    if (mode == ForceMode::Impulse) velocity_ += force / mass_;
    // An impulse of 10 on mass 2 adds 5, while a velocity change of 10 adds 10. Force and
    // Acceleration are dropped, since they need a step to act over.
    if (mode == ForceMode::VelocityChange) velocity_ += force;
    return;
  }
  if (record_->kinematic) return;
  btRigidBody* b = record_->body();
  btVector3 f = to_bt(force);
  switch (mode) {
    case ForceMode::Force:
      b->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by mass again, so mass 4 and acceleration 3 give force 12 and still
      // accelerate by 3.
      b->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      b->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor());
      break;
  }
  system_->bullet().wake(*record_);
}

void Rigidbody::add_relative_force(Vec3 force, ForceMode mode) {
  add_force(rotation() * force, mode);
}

void Rigidbody::add_force_at_position(Vec3 force, Vec3 world_point, ForceMode mode) {
  if (!record_ || record_->kinematic) {
    // Without a dynamic body the contact point is ignored, so no spin results.
    add_force(force, mode);
    return;
  }
  btRigidBody* b = record_->body();
  btVector3 f = to_bt(force);
  // Bullet expects the point relative to the centre of mass. An arm of (1.5, 0, 0) with force (0,
  // 4, 0) gives a torque of 6 about Z.
  btVector3 arm = to_bt(world_point) - b->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      b->applyForce(f, arm);
      break;
    case ForceMode::Acceleration:
      b->applyForce(f * mass_, arm);
      break;
    case ForceMode::Impulse:
      b->applyImpulse(f, arm);
      break;
    case ForceMode::VelocityChange:
      b->applyImpulse(f * mass_, arm);
      break;
  }
  system_->bullet().wake(*record_);
}

namespace {
// Torque giving this angular acceleration, from the body's inertia in world axes.
btVector3 torque_for(const btRigidBody& b, const btVector3& angular) {
  btVector3 inv = b.getInvInertiaDiagLocal();
  // A zero inverse marks an axis that cannot turn; mapping it to zero avoids a division by zero
  // and yields no torque there.
  btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                    inv.z() > 0 ? 1 / inv.z() : 0);
  const btMatrix3x3& r = b.getWorldTransform().getBasis();
  // The transpose undoes the rotation, so the acceleration is scaled along the body's own axes and
  // then turned back to world axes. Unrotated, inverse inertia 0.5 and acceleration 3 give torque
  // 6.
  return r * (inertia * (r.transpose() * angular));
}
}  // namespace

void Rigidbody::add_torque(Vec3 torque, ForceMode mode) {
  if (!record_) {
    // Impulse is not kept here, because turning it into spin needs the inertia held by the Bullet
    // body.
    if (mode == ForceMode::VelocityChange) angular_velocity_ += torque;
    return;
  }
  if (record_->kinematic) return;
  btRigidBody* b = record_->body();
  btVector3 t = to_bt(torque);
  switch (mode) {
    case ForceMode::Force:
      b->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      b->applyTorque(torque_for(*b, t));
      break;
    case ForceMode::Impulse:
      b->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
      break;
  }
  system_->bullet().wake(*record_);
}

void Rigidbody::add_relative_torque(Vec3 torque, ForceMode mode) {
  add_torque(rotation() * torque, mode);
}

void Rigidbody::move_position(Vec3 position) {
  if (!record_) {
    transform().set_position(position);
    return;
  }
  physics::BodyRecord& r = *record_;
  // A dynamic body jumps there; the object's own pose is the starting point, so a write by
  // game code since the last step is kept.
  if (!r.kinematic) {
    system_->bullet().teleport(r, position, transform().rotation());
    return;
  }
  // The first move seeds the other half of the target with the current pose. A rotation already
  // requested by move_rotation() is kept, so the two calls combine in either order.
  if (!r.has_target) r.target_rotation = rotation();
  r.has_target = true;
  r.target_position = position;
}

void Rigidbody::move_rotation(Quat rot) {
  if (!record_) {
    transform().set_rotation(rot);
    return;
  }
  physics::BodyRecord& r = *record_;
  if (!r.kinematic) {
    system_->bullet().teleport(r, transform().position(), rot);
    return;
  }
  if (!r.has_target) r.target_position = position();
  r.has_target = true;
  // Normalizing keeps the target a pure rotation even if the caller's quaternion has drifted from
  // unit length.
  r.target_rotation = glm::normalize(rot);
}

bool Rigidbody::is_sleeping() const {
  // Outside the simulation this is false, and a body that Bullet merely considers ready to sleep
  // still counts as awake.
  return record_ && record_->body()->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::sleep() {
  if (record_ && !record_->kinematic) system_->bullet().put_to_sleep(*record_);
}

void Rigidbody::wake_up() {
  if (record_) system_->bullet().wake(*record_);
}

}  // namespace skycar
