#pragma once

#include <string_view>

#include "platform/packages/weapons/weapon_set.hpp"

namespace skycar {

// The package's weapon controller for a vehicle: a weapon set that reads no input. Whoever
// drives the vehicle fires through LaunchWeapon(index) and may set CurrentWeapon directly.
class WeaponController : public WeaponSet {
 public:
  static constexpr std::string_view kClassName = "WeaponController";
  static void reflect(Reflect<WeaponController>& r) { r.inherit<WeaponSet>(); }
  const ClassInfo& class_info() const override { return ClassInfo::of<WeaponController>(); }
};

}  // namespace skycar
