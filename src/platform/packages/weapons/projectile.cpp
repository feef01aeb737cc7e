/*
 * Flies a projectile by casting a ray along each step instead of relying on collision events, so a
 * fast shot can't jump over a thin object. fixed_update checks age, steers, sweeps, and then
 * either moves on or detonates. spent_ marks the end of the flight and blocks later steps and
 * detonations.
 */
#include "platform/packages/weapons/projectile.hpp"

#include "platform/packages/weapons/damage_delivery.hpp"
#include "platform/physics/physics.hpp"

namespace skycar {

namespace {
constexpr int kMaxPassedHits = 8;
constexpr float kPastHit = 0.01f;  // how far past a passed surface the ray starts again
}  // namespace

void Projectile::reflect(Reflect<Projectile>& r) {
  r.field("Speed", &Projectile::Speed)
      .field("LifeTime", &Projectile::LifeTime)
      .field("Explosive", &Projectile::Explosive)
      .field("ExplosionRadius", &Projectile::ExplosionRadius)
      .method("Detonate", &Projectile::detonate_here);
}

void Projectile::start() {
  born_ = world().time().time();
}

void Projectile::fixed_update() {
  if (spent_) return;
  const Time& clock = world().time();
  // Running out of time removes the projectile without damage or an effect.
  if (clock.time() + Time::kClockEpsilon >= born_ + LifeTime) {
    spent_ = true;
    world().destroy(game_object());
    return;
  }
  float dt = clock.delta_time();
  steer(dt);
  Vec3 from = transform().position();
  Vec3 step = velocity() * dt;
  Vec3 point;
  GameObject* struck = nullptr;
  if (sweep(from, step, point, struck)) {
    transform().set_position(point);
    Detonate(point, struck);
    return;
  }
  transform().set_position(from + step);
}

bool Projectile::sweep(Vec3 from, Vec3 step, Vec3& point, GameObject*& struck) const {
  auto* physics = world().find_service<PhysicsSystem>();
  float remaining = glm::length(step);
  if (!physics || remaining <= 0.f) return false;
  Vec3 dir = step / remaining;
  for (int i = 0; i < kMaxPassedHits && remaining > 0.f; ++i) {
    auto hit = physics->raycast(from, dir, remaining, HitMask);
    if (!hit) return false;
    GameObject& target = struck_object(*hit->collider);
    // Both are tested because a collider on a child part may carry a different tag from the object
    // that takes the damage.
    if (!passes(hit->collider->game_object()) && !passes(target)) {
      point = hit->point;
      struck = &target;
      return true;
    }
    // Restarting exactly on the surface could hit it again. With 6 units left and a passed hit at
    // 2, the next ray starts at 2.01 and has 3.99 to go.
    from = hit->point + dir * kPastHit;
    remaining -= hit->distance + kPastHit;
  }
  return false;
}

void Projectile::Detonate(Vec3 point, GameObject* struck) {
  if (spent_) return;
  // Set before damage is sent, so a receiver that triggers Detonate again has no effect.
  spent_ = true;
  // An explosive shot reaches even the struck object only through the area damage, so TargetTag
  // must match; a direct hit ignores TargetTag.
  if (Explosive)
    apply_area_damage(world(), point, ExplosionRadius, package(), TargetTag);
  else if (struck)
    send_damage(*struck, package());
  spawn_effect(point, transform().rotation(), impact_look(), impact_look_life());
  world().destroy(game_object());
}

}  // namespace skycar
