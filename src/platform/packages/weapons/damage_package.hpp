#pragma once

#include <cstdint>

#include "platform/core/ref.hpp"

namespace skycar {

class GameObject;

// The argument of the "ApplyDamage" message. Projectiles leave `Owner` empty.
struct DamagePackage {
  std::int32_t Damage = 0;
  Ref<GameObject> Owner;
};

}  // namespace skycar
