/*
 * Adds homing to the basic projectile. The base calls steer before it works out the step, so a
 * turn made here already bends the same step's path.
 */
#include "platform/packages/weapons/missile.hpp"

#include "platform/packages/weapons/damage_delivery.hpp"
#include "platform/packages/weapons/weapon_looks.hpp"

namespace skycar {

void Missile::reflect(Reflect<Missile>& r) {
  r.field("Seeker", &Missile::Seeker)
      .field("TurnSpeed", &Missile::TurnSpeed)
      .field("Target", &Missile::Target);
}

Missile::Missile() {
  Speed = 60.f;
  LifeTime = 6.f;
  Damage = 50;
}

void Missile::steer(float dt) {
  if (!Seeker) return;
  Transform& t = transform();
  // A live target is kept even if a nearer one appears or it leaves the cone; without one, the
  // search repeats each step.
  if (!Target || Target->pending_destroy())
    Target = find_target_in_cone(world(), t.position(), t.forward(), SeekRange, SeekAngle,
                                 TargetTag, Owner.get());
  if (!Target) return;
  Vec3 to = Target->transform().position() - t.position();
  if (glm::length(to) <= 0.f) return;
  // At 90 degrees a second, a 0.02 s step turns at most 1.8 degrees.
  t.set_rotation(rotate_towards(t.rotation(), look_rotation(to), TurnSpeed * dt));
}

Template Missile::impact_look() const {
  return explosion_template(Explosive ? ExplosionRadius : 2.f, impact_look_life());
}

}  // namespace skycar
