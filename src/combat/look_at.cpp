/*
 * Aims the object once per update at whatever followed() picks from the two brains; with no brain,
 * no target or a filtered target, the last rotation stays.
 */
#include "combat/look_at.hpp"

#include "combat/find_target_and_attack.hpp"
#include "combat/find_target_and_attack_car.hpp"

namespace skycar {

void LookAt::reflect(Reflect<LookAt>& r) {
  r.field("IsCar", &LookAt::IsCar);
}

GameObject* LookAt::followed() const {
  if (IsCar) return ParentCar ? ParentCar->target.get() : nullptr;
  GameObject* target = ParentTrans ? ParentTrans->target.get() : nullptr;
  return target && target->compare_tag("FlyCar") ? target : nullptr;
}

void LookAt::update() {
  if (GameObject* target = followed()) transform().look_at(target->transform().position(), kUp);
}

}  // namespace skycar
