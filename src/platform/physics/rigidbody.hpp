#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace skycar {

class GameObject;
class PhysicsSystem;

namespace physics {
class BulletWorld;
struct BodyRecord;
}  // namespace physics

enum class ForceMode {
  Force,          // newtons, applied over the next step
  Acceleration,   // like Force but ignores mass
  Impulse,        // newton-seconds, changes velocity at once
  VelocityChange  // like Impulse but ignores mass
};

// Bit flags, world axes.
namespace rigidbody_constraints {
inline constexpr std::uint32_t kNone = 0;
inline constexpr std::uint32_t kFreezePositionX = 1u << 1;
inline constexpr std::uint32_t kFreezePositionY = 1u << 2;
inline constexpr std::uint32_t kFreezePositionZ = 1u << 3;
inline constexpr std::uint32_t kFreezeRotationX = 1u << 4;
inline constexpr std::uint32_t kFreezeRotationY = 1u << 5;
inline constexpr std::uint32_t kFreezeRotationZ = 1u << 6;
inline constexpr std::uint32_t kFreezePosition =
    kFreezePositionX | kFreezePositionY | kFreezePositionZ;
inline constexpr std::uint32_t kFreezeRotation =
    kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ;
inline constexpr std::uint32_t kFreezeAll = kFreezePosition | kFreezeRotation;
}  // namespace rigidbody_constraints

// Makes its object (and the colliders below it that have no nearer body) a simulated body.
// At most one per object: a second one added to the same object removes itself. Settings may be
// changed at any time; they take effect at once when the body is in the simulation.
class Rigidbody : public Behaviour<Rigidbody> {
 public:
  static constexpr std::string_view kClassName = "Rigidbody";
  static void reflect(Reflect<Rigidbody>& r);
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void set_mass(float mass);
  float drag() const { return drag_; }  // fraction of velocity lost per second
  void set_drag(float drag);
  float angular_drag() const { return angular_drag_; }
  void set_angular_drag(float drag);
  bool use_gravity() const { return use_gravity_; }
  void set_use_gravity(bool on);
  bool is_kinematic() const { return is_kinematic_; }
  void set_is_kinematic(bool kinematic);
  std::uint32_t constraints() const { return constraints_; }
  void set_constraints(std::uint32_t flags);
  bool freeze_rotation() const;
  void set_freeze_rotation(bool freeze);
  float max_angular_velocity() const { return max_angular_velocity_; }  // radians per second
  void set_max_angular_velocity(float w) { max_angular_velocity_ = w; }

  Vec3 velocity() const;
  void set_velocity(Vec3 v);
  Vec3 angular_velocity() const;  // radians per second, world axes
  void set_angular_velocity(Vec3 w);
  // The body's pose as simulated (equals the transform after each step).
  Vec3 position() const;
  Quat rotation() const;

  void add_force(Vec3 force, ForceMode mode = ForceMode::Force);
  void add_relative_force(Vec3 force, ForceMode mode = ForceMode::Force);  // body axes
  void add_force_at_position(Vec3 force, Vec3 world_point, ForceMode mode = ForceMode::Force);
  void add_torque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void add_relative_torque(Vec3 torque, ForceMode mode = ForceMode::Force);

  // Kinematic bodies: moved there during the next step, pushing dynamic bodies on the way.
  // Dynamic bodies are placed there at once.
  void move_position(Vec3 position);
  void move_rotation(Quat rotation);

  bool is_sleeping() const;
  void sleep();
  void wake_up();

  bool in_simulation() const { return record_ != nullptr; }

  void awake() override;
  void on_enable() override;
  void on_disable() override;

 private:
  friend class PhysicsSystem;
  friend class physics::BulletWorld;

  float mass_ = 1.f;
  float drag_ = 0.f;
  float angular_drag_ = 0.05f;
  float max_angular_velocity_ = 7.f;
  bool use_gravity_ = true;
  bool is_kinematic_ = false;
  bool duplicate_ = false;
  std::uint32_t constraints_ = rigidbody_constraints::kNone;
  // Held while out of the simulation, handed over when it joins.
  Vec3 velocity_{0.f};
  Vec3 angular_velocity_{0.f};
  PhysicsSystem* system_ = nullptr;
  physics::BodyRecord* record_ = nullptr;
};

// The object's Rigidbody, added when it has none.
Rigidbody& add_rigidbody(GameObject& object);

}  // namespace skycar
