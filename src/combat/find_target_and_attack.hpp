#pragma once

#include <string_view>

#include "combat/attack_brain.hpp"

namespace skycar {

class Animator;
class EnemyPatrol;

// The brain of a walking robot: the shared search and attack, with the animation parameters
// "Shoot" and "Walk", its patrol `EnemyPatrol`, and no fire once the level is won or lost.
class FindTargetAndAttack : public Extends<FindTargetAndAttack, AttackBrain> {
 public:
  static constexpr std::string_view kClassName = "FindTargetAndAttack";

  Ref<Animator> anim;

  void start() override;

 protected:
  Component* patrol() const override;
  void after_search() override;
  void shooting_pose() override;
  void searching_pose() override;

 private:
  Ref<EnemyPatrol> patrol_;
};

}  // namespace skycar
