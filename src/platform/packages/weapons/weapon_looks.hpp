#pragma once

#include <functional>

#include "platform/core/engine.hpp"

namespace skycar {

class Bullet;
class Missile;

// Ready-made templates with the package's looks, for vehicle and enemy content. `configure`
// adjusts the projectile's settings after it is added.
Template bullet_template(std::function<void(Bullet&)> configure = {});    // small yellow capsule
Template missile_template(std::function<void(Missile&)> configure = {});  // grey, orange tip
// An orange sphere that grows to `radius` and fades over `duration`, with a burst of
// particles; a look only (its Explosion deals no damage).
Template explosion_template(float radius, float duration = 1.f);
Template spark_template();         // where a bullet strikes
Template muzzle_flash_template();  // at a launcher's muzzle

}  // namespace skycar
