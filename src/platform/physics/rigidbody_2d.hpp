#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace skycar {

class PhysicsSystem;

// A flat body for background decoration: its velocity (XY plane, world units per second) and
// spin move the object every physics step. No gravity, no collisions.
class Rigidbody2D : public Behaviour<Rigidbody2D> {
 public:
  static constexpr std::string_view kClassName = "Rigidbody2D";
  ~Rigidbody2D() override;

  Vec2 velocity() const { return velocity_; }
  void set_velocity(Vec2 v) { velocity_ = v; }
  float angular_velocity() const { return angular_velocity_; }  // degrees per second about Z
  void set_angular_velocity(float w) { angular_velocity_ = w; }

  void on_enable() override;
  void on_disable() override;

 private:
  friend class PhysicsSystem;

  void integrate(float dt);

  Vec2 velocity_{0.f};
  float angular_velocity_ = 0.f;
  PhysicsSystem* system_ = nullptr;
  // Position kept in double so long drifts land where the arithmetic says they should.
  double x_ = 0.0, y_ = 0.0;
  std::uint64_t written_version_ = ~std::uint64_t{0};
};

}  // namespace skycar
