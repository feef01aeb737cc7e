#include "platform/packages/car/car_controller.hpp"

#include <algorithm>
#include <cmath>

#include "platform/packages/car/car_input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/world/follow_camera.hpp"

namespace skycar {

namespace {

// Below this the car counts as standing, so the opposite throttle drives instead of braking.
constexpr float kStopped = 0.5f;
// A probe that meets the car's own colliders steps this far past them and goes on.
constexpr float kSelfSkip = 0.01f;

CarInputs clamped(CarInputs in) {
  in.throttle = std::clamp(in.throttle, -1.f, 1.f);
  in.brake = std::clamp(in.brake, 0.f, 1.f);
  in.steer = std::clamp(in.steer, -1.f, 1.f);
  return in;
}

}  // namespace

void CarController::reflect(Reflect<CarController>& r) {
  r.field("max_speed", &CarController::max_speed)
      .field("boost_max_speed", &CarController::boost_max_speed)
      .field("acceleration", &CarController::acceleration)
      .field("boost_acceleration", &CarController::boost_acceleration)
      .field("reverse_speed", &CarController::reverse_speed)
      .field("brake_deceleration", &CarController::brake_deceleration)
      .field("steer_angle_low", &CarController::steer_angle_low)
      .field("steer_angle_high", &CarController::steer_angle_high)
      .field("grip", &CarController::grip)
      .field("downforce", &CarController::downforce)
      .property("speed", &CarController::speed)
      .property("grounded", &CarController::grounded);
}

void CarController::fixed_update() {
  Rigidbody* rb = game_object().get_component<Rigidbody>();
  if (!rb || !rb->in_simulation() || rb->is_kinematic()) {
    grounded_ = false;
    return;
  }
  float dt = world().time().delta_time();
  CarInputs in = current_inputs();
  cap_contacts(*rb);
  speed_ = glm::dot(rb->velocity(), transform().forward());
  grounded_ = support(*rb);
  if (grounded_) {
    drive(*rb, in, dt);
    steer(*rb, in);
  } else {
    keep_upright(*rb, dt);
  }
}

// The last step's contacts, clamped: the car keeps its speed along the ground and its turning,
// but never climbs or tips faster than the caps. Falling is never slowed.
void CarController::cap_contacts(Rigidbody& rb) {
  Vec3 v = rb.velocity();
  if (v.y > max_contact_climb) rb.set_velocity({v.x, max_contact_climb, v.z});
  Vec3 w = rb.angular_velocity();
  Vec3 up = transform().up();
  Vec3 yaw = up * glm::dot(w, up);  // turning about the car's own up axis is the steering's
  Vec3 tip = w - yaw;
  float cap = glm::radians(max_contact_tip);
  if (glm::length(tip) > cap) rb.set_angular_velocity(yaw + tip * (cap / glm::length(tip)));
}

CarInputs CarController::current_inputs() {
  if (auto* source = game_object().get_component<CarInput>(); source && source->enabled())
    inputs = source->read();
  return clamped(inputs);
}

// True when any wheel touches the ground.
bool CarController::support(Rigidbody& rb) {
  auto* physics = world().find_service<PhysicsSystem>();
  if (!physics) return false;
  // The transform, not the body: a position game code has just written counts at once.
  const Transform& t = transform();
  bool touching = false;
  for (float side : {-0.5f, 0.5f}) {
    for (float end : {-0.5f, 0.5f}) {
      Vec3 mount = t.position() + t.rotation() * Vec3(side * track_width, 0.f, end * wheelbase);
      touching |= wheel(rb, *physics, mount);
    }
  }
  return touching;
}

// A spring and damper between the mount and the ground below it, pushing only.
bool CarController::wheel(Rigidbody& rb, const PhysicsSystem& physics, Vec3 mount) {
  Vec3 up = transform().up();
  auto hit = probe(physics, rb, mount, -up, suspension_length);
  if (!hit || hit->normal.y < std::cos(glm::radians(max_ground_slope))) return false;
  float compression = suspension_length - hit->distance;
  Vec3 point_velocity =
      rb.velocity() + glm::cross(rb.angular_velocity(), mount - transform().position());
  float push =
      suspension_stiffness * compression - suspension_damping * glm::dot(point_velocity, up);
  if (push > 0.f) rb.add_force_at_position(up * (push * rb.mass() / 4.f), mount);
  return true;
}

std::optional<RaycastHit> CarController::probe(const PhysicsSystem& physics, const Rigidbody& rb,
                                               Vec3 origin, Vec3 dir, float length) const {
  float travelled = 0.f;
  for (int i = 0; i < 4 && travelled < length; ++i) {
    auto hit = physics.raycast(origin, dir, length - travelled, ground_mask);
    if (!hit) return std::nullopt;
    if (hit->collider->attached_rigidbody() != &rb) {
      hit->distance += travelled;
      return hit;
    }
    travelled += hit->distance + kSelfSkip;
    origin = hit->point + dir * kSelfSkip;
  }
  return std::nullopt;
}

float CarController::target_speed(const CarInputs& in, float& rate) const {
  if (in.brake > 0.f || in.handbrake) {
    rate = std::max(brake_deceleration * in.brake, in.handbrake ? handbrake_deceleration : 0.f);
    return 0.f;
  }
  if (in.throttle > 0.f) {
    if (speed_ < -kStopped) {
      rate = brake_deceleration;
      return 0.f;
    }
    float target = (in.boost ? boost_max_speed : max_speed) * in.throttle;
    rate = speed_ < target ? (in.boost ? boost_acceleration : acceleration) : coast_deceleration;
    return target;
  }
  if (in.throttle < 0.f) {
    if (speed_ > kStopped) {
      rate = brake_deceleration;
      return 0.f;
    }
    float target = reverse_speed * in.throttle;
    rate = speed_ > target ? acceleration : coast_deceleration;
    return target;
  }
  rate = coast_deceleration;
  return 0.f;
}

void CarController::drive(Rigidbody& rb, const CarInputs& in, float dt) {
  const Transform& t = transform();
  Vec3 forward = t.forward(), right = t.right();
  Vec3 v = rb.velocity();
  float rate = 0.f;
  float target = target_speed(in, rate);
  float new_forward = move_towards(speed_, target, rate * dt);
  float side = glm::dot(v, right);
  float new_side = side * (1.f - damping_step(in.handbrake ? handbrake_grip : grip, dt));
  rb.add_force(forward * (new_forward - speed_) + right * (new_side - side),
               ForceMode::VelocityChange);
  rb.add_force(-t.up() * (downforce * std::abs(speed_)), ForceMode::Acceleration);
}

// Sets the spin about the car's up axis; pitch and roll are left to the suspension.
void CarController::steer(Rigidbody& rb, const CarInputs& in) {
  float share = max_speed > 0.f ? std::abs(speed_) / max_speed : 1.f;
  float angle = lerp(steer_angle_low, steer_angle_high, share) * in.steer;
  float yaw_rate = speed_ * std::tan(glm::radians(angle)) / std::max(wheelbase, 0.1f);
  Vec3 up = transform().up();
  Vec3 w = rb.angular_velocity();
  rb.set_angular_velocity(w - up * glm::dot(w, up) + up * yaw_rate);
}

// In the air: a damped spring turns the body's up back toward the world's, so the car lands
// on its wheels (also when it was tipped over on the ground).
void CarController::keep_upright(Rigidbody& rb, float dt) {
  if (stability <= 0.f) return;
  Vec3 up = transform().up();
  Vec3 w = rb.angular_velocity();
  Vec3 tilt_spin = w - up * glm::dot(w, up);
  Vec3 axis = glm::cross(up, kUp);  // length is the sine of the tilt
  Vec3 accel = axis * (stability * stability) - tilt_spin * (2.f * stability);
  rb.set_angular_velocity(w + accel * dt);
}

}  // namespace skycar
