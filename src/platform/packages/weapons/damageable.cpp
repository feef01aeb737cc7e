/*
 * Counts down HP as damage messages arrive and runs the death sequence once.
 */
#include "platform/packages/weapons/damageable.hpp"

namespace skycar {

void Damageable::reflect(Reflect<Damageable>& r) {
  r.method("ApplyDamage", &Damageable::ApplyDamage).field("HP", &Damageable::HP);
}

void Damageable::ApplyDamage(DamagePackage package) {
  if (dead_) return;
  ++hits_;
  HP -= package.Damage;
  on_damaged(package);
  // Tested after on_damaged, so a derived class that raises HP there can still prevent the death.
  if (HP <= 0) die();
}

void Damageable::die() {
  // Set first, so damage sent from within on_dead is ignored.
  dead_ = true;
  on_dead();
  if (DeathEffect) {
    GameObject& effect =
        world().instantiate(DeathEffect, transform().position(), transform().rotation());
    world().destroy(effect, DeathEffectLifeTime);
  }
  if (DestroyOnDeath) world().destroy(game_object());
}

}  // namespace skycar
