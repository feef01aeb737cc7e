/*
 * Steers a hovering craft by integrating turn rates, drive and climb once per physics step. The
 * public rates and speeds are the shared state: callers write them between steps, and fixed_update
 * uses them, then eases `yaw` and `MoveSpeed` back. SpeedUp and SpeedDown therefore have to be
 * called repeatedly to hold a speed away from cruise. The result goes to the Rigidbody when it is
 * simulated and enabled, else to the transform.
 */
#include "platform/packages/weapons/flight_system.hpp"

#include <algorithm>

#include "platform/physics/physics.hpp"

namespace skycar {

void FlightSystem::reflect(Reflect<FlightSystem>& r) {
  r.method("SpeedUp", &FlightSystem::SpeedUp)
      .method("SpeedDown", &FlightSystem::SpeedDown)
      .field("yaw", &FlightSystem::yaw)
      .field("pitch", &FlightSystem::pitch)
      .field("roll", &FlightSystem::roll)
      .field("SpeedYaw", &FlightSystem::SpeedYaw)
      .field("Speed", &FlightSystem::Speed)
      .field("SpeedMax", &FlightSystem::SpeedMax)
      .field("MoveSpeed", &FlightSystem::MoveSpeed)
      .field("YawDamping", &FlightSystem::YawDamping)
      .field("climb", &FlightSystem::climb)
      .field("ClimbSpeed", &FlightSystem::ClimbSpeed)
      .field("ClimbAcceleration", &FlightSystem::ClimbAcceleration)
      .property("climb_speed", &FlightSystem::climb_speed);
}

Rigidbody* FlightSystem::body() const {
  return game_object().get_component<Rigidbody>();
}

void FlightSystem::awake() {
  if (Rigidbody* rb = body()) rb->set_use_gravity(false);
}

float FlightSystem::speed_factor() const {
  // A 0.02 s frame gives 0.2, so SpeedUp takes 50 to 60 when SpeedMax is 100; from 0.1 s up, one
  // call reaches the limit.
  return std::min(10.f * world().time().delta_time(), 1.f);
}

void FlightSystem::SpeedUp() {
  MoveSpeed = lerp(MoveSpeed, SpeedMax, speed_factor());
}

void FlightSystem::SpeedDown() {
  MoveSpeed = lerp(MoveSpeed, SpeedReverse, speed_factor());
}

// Part of the way from `rotation` to the same heading held level (no pitch, no roll).
Quat FlightSystem::righted(Quat rotation, float share) {
  Vec3 forward = rotation * kForward;
  // With the nose straight up or down, forward has no horizontal part to normalize, so the craft's
  // own down axis supplies the heading.
  if (forward.x * forward.x + forward.z * forward.z < 1e-6f) forward = rotation * -kUp;
  forward.y = 0.f;
  Quat level = look_rotation(glm::normalize(forward), kUp);
  return slerp(rotation, level, std::clamp(share, 0.f, 1.f));
}

void FlightSystem::fixed_update() {
  float dt = world().time().delta_time();
  Transform& t = transform();
  // Multiplying on the right applies the turn in the craft's own axes.
  Quat rotation = t.rotation() * quat_from_euler(Vec3(pitch, yaw, -roll) * dt);
  if (pitch == 0.f && roll == 0.f) rotation = righted(rotation, Righting * dt);
  yaw = lerp(yaw, 0.f, YawDamping * dt);
  float wanted_climb = std::clamp(climb, -1.f, 1.f) * ClimbSpeed;
  // At 40 per second squared, a 0.02 s step changes the climb speed by 0.8, so 0 to 15 takes 19
  // steps.
  climb_speed_ = move_towards(climb_speed_, wanted_climb, ClimbAcceleration * dt);
  Vec3 velocity = rotation * kForward * MoveSpeed + kUp * climb_speed_;
  MoveSpeed = lerp(MoveSpeed, Speed, SpeedDamping * dt);

  Rigidbody* rb = body();
  if (rb && rb->in_simulation() && rb->enabled()) {
    rb->move_rotation(rotation);
    if (rb->is_kinematic()) {
      rb->move_position(rb->position() + velocity * dt);
    } else {
      rb->set_velocity(velocity);
      // Clears spin left by a collision, which would otherwise add to the rotation set above.
      rb->set_angular_velocity(Vec3(0.f));
    }
    return;
  }
  t.set_rotation(rotation);
  t.set_position(t.position() + velocity * dt);
}

}  // namespace skycar
