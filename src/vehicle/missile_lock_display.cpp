/*
 * Polls the missile launcher's lock once per frame and mirrors it on the sign, looking up the
 * weapon controller again when the cached one is gone.
 */
#include "vehicle/missile_lock_display.hpp"

#include "platform/packages/weapons/weapon_controller.hpp"
#include "platform/packages/weapons/weapon_launcher.hpp"

namespace skycar {

namespace {
constexpr std::size_t kMissileLauncher = 1;
}  // namespace

void MissileLockDisplay::reflect(Reflect<MissileLockDisplay>& r) {
  r.method("locked", &MissileLockDisplay::locked);
}

bool MissileLockDisplay::locked() {
  // Each form of the vehicle carries its own controller; only one exists at a time.
  if (!weapons_ || weapons_->pending_destroy() || weapons_->game_object().pending_destroy())
    weapons_ = world().find_first<WeaponController>();
  // The size check guards the index below: a controller with fewer than two launchers reads as not
  // locked.
  if (!weapons_ || weapons_->WeaponLists.size() <= kMissileLauncher) return false;
  WeaponLauncher* missiles = weapons_->WeaponLists[kMissileLauncher].get();
  return missiles && missiles->locked();
}

void MissileLockDisplay::late_update() {
  GameObject* shown = sign.get();
  if (!shown) return;
  bool on = locked();
  // Switches the sign when the lock state changes, not every frame.
  if (shown->active_self() != on) shown->set_active(on);
}

}  // namespace skycar
