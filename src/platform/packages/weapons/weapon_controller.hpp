#pragma once

#include <string_view>

#include "platform/packages/weapons/weapon_set.hpp"

namespace skycar {

// The package's weapon controller for a vehicle: a weapon set that reads no input. Whoever
// drives the vehicle fires through LaunchWeapon(index) and may set CurrentWeapon directly.
class WeaponController : public Extends<WeaponController, WeaponSet> {
 public:
  static constexpr std::string_view kClassName = "WeaponController";
};

}  // namespace skycar
