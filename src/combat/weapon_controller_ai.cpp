/*
 * Launches on any fire step that finds the flag set, so firing lasts until the flag is cleared.
 */
#include "combat/weapon_controller_ai.hpp"

namespace skycar {

void WeaponControllerAI::reflect(Reflect<WeaponControllerAI>& r) {
  r.field("StartFire", &WeaponControllerAI::StartFire);
}

void WeaponControllerAI::fire_step() {
  if (StartFire) LaunchWeapon();
}

}  // namespace skycar
