#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/packages/weapons/damage_package.hpp"
#include "platform/packages/weapons/target_tags.hpp"

namespace skycar {

// The damage part of a projectile: what it deals, who fired it, what it looks for and the
// effect it leaves where it strikes. The package's projectiles build on it, and so may a game's
// own projectile damage. A launcher sets `Owner` and `TargetTag` on every DamageBase of a
// projectile it fires; the package's projectiles still send `Owner` empty in their packages.
//
// Derived classes extend it through Extends<Derived, DamageBase>.
class DamageBase : public Behaviour<DamageBase> {
 public:
  static constexpr std::string_view kClassName = "DamageBase";
  static void reflect(Reflect<DamageBase>& r);

  Template Effect;             // spawned where it strikes; empty: the class's own look
  float LifeTimeEffect = 3.f;  // seconds before a spawned Effect is removed
  Ref<GameObject> Owner;       // the shooter; never hit by its own projectiles
  std::int32_t Damage = 20;
  TargetTags TargetTag = make_target_tags();

  DamagePackage package() const { return {Damage, {}}; }
  // A hit on this object goes through without effect: tagged "Particle", tagged like this
  // (tagged) projectile, or part of the shooter (or of the projectile itself).
  bool passes(const GameObject& other) const;

 protected:
  // Spawns `Effect` (removed after LifeTimeEffect), or else `fallback` (removed after
  // `fallback_life`) at the point; returns the spawned object, if any.
  GameObject* spawn_effect(Vec3 position, Quat rotation, const Template& fallback = {},
                           float fallback_life = 1.f);
};

}  // namespace skycar
