#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/packages/weapons/target_tags.hpp"

namespace skycar {

class WeaponLauncher;

// A set of launchers with one selected: the common part of weapon controllers.
// At creation it gathers the launchers on its object and its active descendants (hierarchy
// order) into `WeaponLists`, if there are any, and shares its `TargetTag` array with them; at
// start it hands every launcher its `TargetTag` and `ShowCrosshair`. Each frame it marks the
// selected launcher active and the others inactive, then runs fire_step().
//
// Derived classes extend it through Extends<Derived, WeaponSet> and call the base
// awake/start/update when they override them.
class WeaponSet : public Behaviour<WeaponSet> {
 public:
  static constexpr std::string_view kClassName = "WeaponSet";
  static void reflect(Reflect<WeaponSet>& r);

  TargetTags TargetTag = make_target_tags();
  std::vector<Ref<WeaponLauncher>> WeaponLists;
  std::int32_t CurrentWeapon = 0;
  bool ShowCrosshair = false;

  // The launcher at CurrentWeapon when that index is valid (in range, live), else null.
  WeaponLauncher* GetCurrentWeapon() const;
  void LaunchWeapon();           // Shoot() on the current launcher, if valid
  void LaunchWeapon(int index);  // select `index` (even if invalid), then as above
  void SwitchWeapon();           // next index, back to 0 past the end

  void awake() override;
  void start() override;
  void update() override;

 protected:
  virtual void fire_step() {}
  void mark_active();

 private:
  WeaponLauncher* launcher_at(int index) const;
  // "LaunchWeapon" by name: with no argument the current launcher, with one that index.
  void launch_by_name(const Value& index);
};

}  // namespace skycar
