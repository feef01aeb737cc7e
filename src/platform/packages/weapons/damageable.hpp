#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/packages/weapons/damage_package.hpp"

namespace skycar {

// A plain hit-point holder for anything the package's projectiles may strike: answers
// "ApplyDamage", dies once at zero, spawns `DeathEffect` and removes its object. Games with
// their own damage rules write their own receiver; this one serves scenery and tests.
// Derived classes extend it through Extends<Derived, Damageable>.
class Damageable : public Behaviour<Damageable> {
 public:
  static constexpr std::string_view kClassName = "Damageable";
  static void reflect(Reflect<Damageable>& r);

  std::int32_t HP = 100;
  Template DeathEffect;
  float DeathEffectLifeTime = 3.f;
  bool DestroyOnDeath = true;

  void ApplyDamage(DamagePackage package);
  bool dead() const { return dead_; }
  int hits() const { return hits_; }

 protected:
  virtual void on_damaged(const DamagePackage&) {}
  virtual void on_dead() {}

 private:
  void die();

  bool dead_ = false;
  int hits_ = 0;
};

}  // namespace skycar
