#pragma once

#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

class FindTargetAndAttack;
class FindTargetAndAttackCar;

// Turns a part of an enemy (a turret, a gun arm) toward the target of an enemy brain. Under a
// car it follows whatever the car's brain holds; under a robot only the player's flying car.
class LookAt : public Behaviour<LookAt> {
 public:
  static constexpr std::string_view kClassName = "LookAt";
  static void reflect(Reflect<LookAt>& r);

  bool IsCar = false;
  Ref<FindTargetAndAttack> ParentTrans;
  Ref<FindTargetAndAttackCar> ParentCar;

  void update() override;

 private:
  GameObject* followed() const;
};

}  // namespace skycar
