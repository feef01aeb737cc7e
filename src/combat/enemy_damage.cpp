/*
 * Carries an enemy projectile from launch to detonation. A contact or the timer leads to detonate,
 * which spawns the effect, deals area damage if explosive, releases the trail and destroys the
 * projectile. Damage reaches its victim through apply_direct_damage, which finds the
 * DamageManager.
 */
#include "combat/enemy_damage.hpp"

#include "combat/damage_manager.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/world/particle_system.hpp"

namespace skycar {

void apply_direct_damage(GameObject& target, const DamagePackage& package) {
  DamageManager* dm = target.get_component<DamageManager>();
  if (!dm) dm = target.get_component_in_children<DamageManager>(true);
  if (dm) dm->ApplyDamage(package);
}

void EnemyDamage::reflect(Reflect<EnemyDamage>& r) {
  r.field("Explosive", &EnemyDamage::Explosive)
      .field("ExplosionRadius", &EnemyDamage::ExplosionRadius)
      .field("HitedActive", &EnemyDamage::HitedActive)
      .field("TimeActive", &EnemyDamage::TimeActive)
      .field("RandomTimeActive", &EnemyDamage::RandomTimeActive)
      .field("timetemp", &EnemyDamage::timetemp)
      .field("DestryAfterDuration", &EnemyDamage::DestryAfterDuration);
}

void EnemyDamage::start() {
  timetemp = static_cast<float>(world().time().time());
  // A TimeActive of 4 becomes a random time between 2 and 4, so shots fired together do not all go
  // off at once.
  if (RandomTimeActive) TimeActive = world().random().range(TimeActive * 0.5f, TimeActive);
  // Owner must be set before start runs, or the projectile can collide with its own shooter.
  if (!Owner) return;
  auto* physics = world().find_service<PhysicsSystem>();
  auto* mine = game_object().get_component<Collider>();
  auto* theirs = Owner->get_component<Collider>();
  if (physics && mine && theirs) physics->ignore_collision(*mine, *theirs);
}

void EnemyDamage::update() {
  // A TimeActive of 0 means no timer, leaving contact as the trigger.
  if (TimeActive > 0.f && world().time().time() >= timetemp + TimeActive) detonate();
}

void EnemyDamage::on_collision_enter(Collision& collision) {
  GameObject& other = *collision.game_object;
  world().log().info(other.tag() + other.name());
  if (!HitedActive) return;
  world().log().info("Hitted Active ");
  // Objects with the projectile's own tag do not set it off, so shots sharing a tag can touch
  // without detonating.
  if (other.compare_tag("Particle") || other.tag() == game_object().tag()) return;
  world().log().info("Collision Tag is Different ");
  // An explosive projectile skips the direct hit, as detonate deals its damage by area.
  if (!Explosive) {
    world().log().info("Damage is Called ");
    apply_direct_damage(other, package());
  }
  detonate();
}

void EnemyDamage::detonate() {
  if (detonated_) return;  // a timer and a contact in the same frame detonate once
  detonated_ = true;
  if (Effect) {
    GameObject& fx = world().instantiate(Effect, transform().position(), transform().rotation());
    world().destroy(fx, LifeTimeEffect);
  }
  if (Explosive) area_damage();
  leave_trail();
  world().destroy(game_object());
}

void EnemyDamage::area_damage() {
  auto* physics = world().find_service<PhysicsSystem>();
  if (!physics) return;
  for (Collider* c : physics->overlap_sphere(transform().position(), ExplosionRadius)) {
    // Damage to an earlier hit can destroy objects still in the list, so each collider is checked
    // again before use.
    Ref<Collider> hit(c);
    if (!hit) continue;
    GameObject& target = c->game_object();
    if (!target.compare_tag("Player") && !target.compare_tag("FlyCar")) continue;
    target.send_message("ApplyDamage", to_value(package()));
    apply_direct_damage(target, package());
  }
}

void EnemyDamage::leave_trail() {
  if (!DestroyAfterObject) return;
  GameObject& trail = *DestroyAfterObject;
  // Detached before detonate destroys the projectile, which would otherwise take its child along.
  // With emission at zero, particles already in the air can fade out until the delayed destroy.
  trail.set_parent(nullptr);
  if (auto* particles = trail.get_component<ParticleSystem>()) particles->emission_rate = 0.f;
  world().destroy(trail, DestryAfterDuration);
}

}  // namespace skycar
