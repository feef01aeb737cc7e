#pragma once

#include <string_view>

#include "combat/attack_brain.hpp"

namespace skycar {

class EnemyCarPatrol;

// The brain of an enemy car (on the road or in the air): the shared search and attack with
// its patrol `EnemyCarPatrol`; no animation, and it keeps firing after the level ends.
class FindTargetAndAttackCar : public Extends<FindTargetAndAttackCar, AttackBrain> {
 public:
  static constexpr std::string_view kClassName = "FindTargetAndAttackCar";

  void start() override;

 protected:
  Component* patrol() const override;

 private:
  Ref<EnemyCarPatrol> patrol_;
};

}  // namespace skycar
