/*
 * Deals its damage once at the start, then serves only as an animation until its delayed
 * destruction. The look is optional: without a ShapeRenderer the blast still does its damage.
 */
#include "platform/packages/weapons/explosion.hpp"

#include "platform/packages/weapons/damage_delivery.hpp"
#include "platform/world/shape.hpp"

namespace skycar {

namespace {
constexpr float kStartScale = 0.3f;  // share of the full size the sphere starts at
constexpr float kStartAlpha = 0.85f;
}  // namespace

void Explosion::reflect(Reflect<Explosion>& r) {
  r.method("Explode", &Explosion::Explode)
      .field("Radius", &Explosion::Radius)
      .field("Damage", &Explosion::Damage)
      .field("Duration", &Explosion::Duration);
}

void Explosion::Explode() {
  if (exploded_) return;
  // Set before the damage goes out, so a receiver that calls Explode again can't double it.
  exploded_ = true;
  if (Damage != 0)
    apply_area_damage(world(), transform().position(), Radius, {Damage, {}}, TargetTag);
}

void Explosion::start() {
  started_ = world().time().time();
  Explode();
  world().destroy(game_object(), Duration);
}

void Explosion::update() {
  auto* look = game_object().get_component<ShapeRenderer>();
  if (!look || Duration <= 0.f) return;
  float t = clamp(static_cast<float>(world().time().time() - started_) / Duration, 0.f, 1.f);
  // Size is a diameter. With Radius 5, halfway through, the scale is 0.3 + 0.7 * 0.5 = 0.65,
  // giving 6.5.
  look->size = Vec3(2.f * Radius * (kStartScale + (1.f - kStartScale) * t));
  look->colour.w = kStartAlpha * (1.f - t);
}

}  // namespace skycar
