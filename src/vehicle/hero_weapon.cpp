/*
 * Launches from the flag first and polls the touch buttons afterwards, which is what delays a
 * press or release by one step.
 */
#include "vehicle/hero_weapon.hpp"

#include "platform/input/touch_controls.hpp"

namespace skycar {

void HeroWeapon::reflect(Reflect<HeroWeapon>& r) {
  r.field("fire", &HeroWeapon::fire);
}

void HeroWeapon::fire_step() {
  if (fire) LaunchWeapon();
  auto* touch = world().find_service<input::TouchControls>();
  // Without touch controls the flag keeps its value, so one set through reflection goes on firing.
  if (!touch) return;
  for (std::string_view name : {"Fire1", "Fire3"}) {
    if (touch->get_button_down(name)) fire = true;
    if (touch->get_button_up(name)) fire = false;
  }
}

}  // namespace skycar
