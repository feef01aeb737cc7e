/*
 * Holds what projectiles share on impact: passes decides which objects a shot goes through, by tag
 * and then by parent chain, and spawn_effect leaves the visible result.
 */
#include "platform/packages/weapons/damage_base.hpp"

#include "platform/packages/weapons/damage_delivery.hpp"

namespace skycar {

namespace {
constexpr std::string_view kUntagged = "Untagged";
}  // namespace

void DamageBase::reflect(Reflect<DamageBase>& r) {
  r.field("LifeTimeEffect", &DamageBase::LifeTimeEffect)
      .field("Owner", &DamageBase::Owner)
      .field("Damage", &DamageBase::Damage);
}

bool DamageBase::passes(const GameObject& other) const {
  if (other.compare_tag("Particle")) return true;
  // An untagged projectile has no kind of its own to spare.
  const std::string& own = game_object().tag();
  if (own != kUntagged && other.compare_tag(own)) return true;
  if (is_within(other, game_object())) return true;
  const GameObject* owner = Owner.get();
  // With no owner, or one that is gone, this test spares nothing.
  return owner && is_within(other, *owner);
}

GameObject* DamageBase::spawn_effect(Vec3 position, Quat rotation, const Template& fallback,
                                     float fallback_life) {
  // A set Effect wins and lives for LifeTimeEffect; fallback_life applies to the fallback alone.
  // With neither, nothing is spawned.
  const Template& look = Effect ? Effect : fallback;
  if (!look) return nullptr;
  GameObject& spawned = world().instantiate(look, position, rotation);
  world().destroy(spawned, Effect ? LifeTimeEffect : fallback_life);
  return &spawned;
}

}  // namespace skycar
