#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/packages/car/car_input_map.hpp"
#include "platform/physics/physics_system.hpp"

namespace skycar {

class Rigidbody;

// An arcade ground vehicle on the Rigidbody of its object. Four suspension rays start at the
// corners given by `wheelbase` and `track_width` at the height of the object's origin, which
// should lie inside the body's colliders, and reach `suspension_length` down; their springs
// hold the body off the ground, and should they bottom out the colliders land on it and the
// rays still see the ground. Drive, steering and grip act only while a wheel touches the
// ground, so the car cannot fly. Speeds are changed directly (mass does not matter): throttle
// moves the forward speed toward its share of the top speed, the opposite throttle brakes
// before reversing, and grip takes out sideways sliding. Steering turns the car about its up
// axis at the rate a wheel turned by the steering angle would give at the current speed; the
// angle shrinks from `steer_angle_low` at rest to `steer_angle_high` at top speed.
//
// Inputs come from a CarInput on the same object when there is one, else from `inputs`.
class CarController : public Behaviour<CarController> {
 public:
  static constexpr std::string_view kClassName = "CarController";
  static void reflect(Reflect<CarController>& r);

  CarInputs inputs;

  // Speeds in metres per second, rates in metres per second squared, angles in degrees.
  float max_speed = 30.f;
  float boost_max_speed = 45.f;  // top speed while the speed button is held
  float acceleration = 10.f;
  float boost_acceleration = 18.f;
  float reverse_speed = 8.f;
  float brake_deceleration = 25.f;
  float handbrake_deceleration = 12.f;
  float coast_deceleration = 3.f;  // nothing pressed, or above the asked speed
  float steer_angle_low = 35.f;
  float steer_angle_high = 8.f;
  float wheelbase = 2.6f;
  float track_width = 1.6f;
  float grip = 30.f;            // rate at which sideways sliding dies out, per second
  float handbrake_grip = 1.5f;  // lets the tail slide
  float downforce = 0.1f;       // extra downward acceleration per metre per second of speed
  float stability = 6.f;        // rate at which a tilted body in the air turns back upright
  // What a contact may leave the car with: climbing speed in metres per second and tipping
  // rate (about the car's forward and sideways axes) in degrees per second. A knock from a prop
  // or a kerb must never throw the car into the air or onto its roof.
  float max_contact_climb = 3.f;
  float max_contact_tip = 90.f;
  float suspension_length = 1.f;
  // Steepest surface a wheel stands on, degrees from level: a building's face pressed against
  // a tipped car is no road to drive up.
  float max_ground_slope = 50.f;
  float suspension_stiffness = 80.f;  // per second squared: sag under gravity is g / this
  float suspension_damping = 12.f;    // per second
  std::uint32_t ground_mask = kAllLayers;

  // Forward speed, negative when reversing.
  float speed() const { return speed_; }
  float speed_kmh() const { return speed_ * 3.6f; }
  bool grounded() const { return grounded_; }

  void fixed_update() override;

 private:
  CarInputs current_inputs();
  bool support(Rigidbody& rb);
  bool wheel(Rigidbody& rb, const PhysicsSystem& physics, Vec3 mount);
  std::optional<RaycastHit> probe(const PhysicsSystem& physics, const Rigidbody& rb, Vec3 origin,
                                  Vec3 dir, float length) const;
  void drive(Rigidbody& rb, const CarInputs& in, float dt);
  void steer(Rigidbody& rb, const CarInputs& in);
  void keep_upright(Rigidbody& rb, float dt);
  void cap_contacts(Rigidbody& rb);
  float target_speed(const CarInputs& in, float& rate) const;

  float speed_ = 0.f;
  bool grounded_ = false;
};

}  // namespace skycar
