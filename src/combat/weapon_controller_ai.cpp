#include "combat/weapon_controller_ai.hpp"

namespace skycar {

void weaponControllerAI::reflect(Reflect<weaponControllerAI>& r) {
  r.inherit<WeaponSet>().field("StartFire", &weaponControllerAI::StartFire);
}

void weaponControllerAI::fire_step() {
  if (StartFire) LaunchWeapon();
}

}  // namespace skycar
