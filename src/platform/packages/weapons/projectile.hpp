#pragma once

#include <cstdint>
#include <string_view>

#include "platform/packages/weapons/damage_base.hpp"

namespace skycar {

class Collider;

// A projectile that flies itself: each physics step it moves along its forward at `Speed`
// (plus the shooter's velocity it was given) and casts a ray over the step first, so a fast
// one cannot pass through a thin wall between two steps. Hits on objects it passes (see
// DamageBase::passes) are flown through. On a real hit it delivers its damage, spawns its
// effect and removes itself: an explosive one damages every object with a target tag within
// `ExplosionRadius`; otherwise the struck object gets "ApplyDamage". Without physics
// installed it flies but never hits.
class Projectile : public Extends<Projectile, DamageBase> {
 public:
  static constexpr std::string_view kClassName = "Projectile";
  static void reflect(Reflect<Projectile>& r);

  float Speed = 100.f;   // distance units per second along forward
  float LifeTime = 3.f;  // seconds of game time before it vanishes unspent
  bool Explosive = false;
  float ExplosionRadius = 10.f;
  std::uint32_t HitMask = 0xffffffffu;  // layers it can strike
  Vec3 InheritedVelocity{0.f};          // the shooter's, added to its own

  void start() override;
  void fixed_update() override;

  Vec3 velocity() const { return transform().forward() * Speed + InheritedVelocity; }
  bool spent() const { return spent_; }
  // Delivers the damage at the point and ends the projectile (once).
  void Detonate(Vec3 point, GameObject* struck = nullptr);

 protected:
  // Turns the projectile before it moves (homing).
  virtual void steer(float) {}
  // The look spawned where it ends when `Effect` is empty, and how long it stays.
  virtual Template impact_look() const { return {}; }
  virtual float impact_look_life() const { return 1.f; }

 private:
  void detonate_here() { Detonate(transform().position()); }
  // Casts along the step; returns the first hit that is not passed, if any.
  bool sweep(Vec3 from, Vec3 step, Vec3& point, GameObject*& struck) const;

  double born_ = 0.0;
  bool spent_ = false;
};

}  // namespace skycar
