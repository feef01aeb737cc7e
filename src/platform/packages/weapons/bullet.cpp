/*
 * Gives a bullet its defaults, 300 units a second for 2 s or about 600 units of reach.
 */
#include "platform/packages/weapons/bullet.hpp"

#include "platform/packages/weapons/weapon_looks.hpp"

namespace skycar {

Bullet::Bullet() {
  Speed = 300.f;
  LifeTime = 2.f;
  Damage = 10;
}

Template Bullet::impact_look() const {
  return spark_template();
}

}  // namespace skycar
