#pragma once

#include "platform/packages/weapons/damage_base.hpp"

namespace skycar {

// The damage part of an enemy projectile: hits directly on contact, or by area when
// explosive, or when its timer runs out. Only the player's vehicles take area damage.
class EnemyDamage : public Extends<EnemyDamage, DamageBase> {
 public:
  static constexpr std::string_view kClassName = "EnemyDamage";
  static void reflect(Reflect<EnemyDamage>& r);

  void start() override;
  void update() override;
  void on_collision_enter(Collision& collision) override;

  bool Explosive = false;
  float ExplosionRadius = 20.f;
  bool HitedActive = true;
  float TimeActive = 0.f;
  bool RandomTimeActive = false;
  float timetemp = 0.f;
  Ref<GameObject> DestroyAfterObject;
  float DestryAfterDuration = 10.f;

 private:
  void detonate();
  void area_damage();
  void leave_trail();
  bool detonated_ = false;
};

// The DamageManager on the object, or else the first one below it; none: no damage.
void apply_direct_damage(GameObject& target, const DamagePackage& package);

}  // namespace skycar
