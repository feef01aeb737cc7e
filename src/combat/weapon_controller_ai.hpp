#pragma once

#include <string_view>

#include "platform/packages/weapons/weapon_set.hpp"

namespace skycar {

// The enemies' weapon set: fires the selected launcher every frame while `StartFire` is set.
// The enemy's brain sets and clears the flag; no input is read.
class WeaponControllerAI : public Extends<WeaponControllerAI, WeaponSet> {
 public:
  static constexpr std::string_view kClassName = "weaponControllerAI";
  static void reflect(Reflect<WeaponControllerAI>& r);

  bool StartFire = false;

 protected:
  void fire_step() override;
};

}  // namespace skycar
