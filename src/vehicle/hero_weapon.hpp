#pragma once

#include <string_view>

#include "platform/packages/weapons/weapon_set.hpp"

namespace skycar {

// The player's own weapon set: fires the selected launcher every frame while the touch inputs
// "Fire1" or "Fire3" are held. An input that goes down starts firing on the next frame; one
// that goes up stops it on the next frame, whichever input is still held.
class HeroWeapon : public Extends<HeroWeapon, WeaponSet> {
 public:
  static constexpr std::string_view kClassName = "HeroWeapon";
  static void reflect(Reflect<HeroWeapon>& r);

  bool fire = false;

 protected:
  void fire_step() override;
};

}  // namespace skycar
