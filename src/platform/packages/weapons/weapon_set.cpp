/*
 * Keeps one launcher of a list selected and passes shots to it. awake fills the list, start shares
 * the settings, and update marks the selection before fire_step, so a weapon chosen inside
 * fire_step becomes OnActive at the next update. Lookups go through launcher_at, so firing with a
 * bad index does nothing.
 */
#include "platform/packages/weapons/weapon_set.hpp"

#include "platform/packages/weapons/weapon_launcher.hpp"

namespace skycar {

void WeaponSet::reflect(Reflect<WeaponSet>& r) {
  r.method("LaunchWeapon", &WeaponSet::launch_by_name)
      .method("SwitchWeapon", &WeaponSet::SwitchWeapon)
      .field("CurrentWeapon", &WeaponSet::CurrentWeapon)
      .field("ShowCrosshair", &WeaponSet::ShowCrosshair);
}

WeaponLauncher* WeaponSet::launcher_at(int index) const {
  if (index < 0 || index >= static_cast<int>(WeaponLists.size())) return nullptr;
  WeaponLauncher* l = WeaponLists[static_cast<std::size_t>(index)].get();
  // A launcher waiting to be destroyed already counts as gone.
  return l && !l->pending_destroy() ? l : nullptr;
}

WeaponLauncher* WeaponSet::GetCurrentWeapon() const {
  return launcher_at(CurrentWeapon);
}

void WeaponSet::LaunchWeapon() {
  if (WeaponLauncher* l = GetCurrentWeapon()) l->Shoot();
}

void WeaponSet::LaunchWeapon(int index) {
  CurrentWeapon = index;
  LaunchWeapon();
}

void WeaponSet::launch_by_name(const Value& index) {
  if (std::holds_alternative<std::monostate>(index))
    LaunchWeapon();
  else
    LaunchWeapon(value_to_int(index));
}

void WeaponSet::SwitchWeapon() {
  CurrentWeapon += 1;
  // With three launchers, 2 steps to 3 and wraps to 0; an empty list also gives 0.
  if (CurrentWeapon >= static_cast<int>(WeaponLists.size())) CurrentWeapon = 0;
}

void WeaponSet::awake() {
  auto found = game_object().get_components_in_children<WeaponLauncher>(false);
  // Finding none leaves a list that was filled by hand as it is.
  if (found.empty()) return;
  WeaponLists.assign(found.begin(), found.end());
  for (WeaponLauncher* l : found) l->TargetTag = TargetTag;
}

void WeaponSet::start() {
  for (auto& entry : WeaponLists) {
    WeaponLauncher* l = entry.get();
    if (!l || l->pending_destroy()) continue;
    // Shared again because TargetTag or the list may have been replaced since awake.
    l->TargetTag = TargetTag;
    l->ShowCrosshair = ShowCrosshair;
  }
}

void WeaponSet::mark_active() {
  for (auto& entry : WeaponLists)
    if (WeaponLauncher* l = entry.get(); l && !l->pending_destroy()) l->OnActive = false;
  if (WeaponLauncher* l = GetCurrentWeapon()) l->OnActive = true;
}

void WeaponSet::update() {
  mark_active();
  fire_step();
}

}  // namespace skycar
