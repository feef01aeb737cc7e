#pragma once

#include <string_view>

#include "platform/packages/weapons/projectile.hpp"

namespace skycar {

// A slower shot that may home: while `Seeker` is on it turns at up to `TurnSpeed` degrees a
// second toward `Target`, or, with no live target, toward the nearest object with a target tag
// within `SeekRange` and `SeekAngle` degrees of its heading. Bursts into an explosion look
// where it strikes.
class Missile : public Extends<Missile, Projectile> {
 public:
  static constexpr std::string_view kClassName = "Missile";
  static void reflect(Reflect<Missile>& r);

  Missile();

  bool Seeker = true;
  float SeekRange = 200.f;
  float SeekAngle = 30.f;  // half-angle of the search cone
  float TurnSpeed = 90.f;  // degrees per second
  Ref<GameObject> Target;

 protected:
  void steer(float dt) override;
  Template impact_look() const override;
  float impact_look_life() const override { return 1.f; }
};

}  // namespace skycar
