#pragma once

#include <string_view>

#include "common/patrol_movement.hpp"

namespace skycar {

class Animator;
class FindTargetAndAttack;
class NavMeshAgent;

// A walking robot's patrol: walks through its navigation agent, sets "Walk" (and clears
// "Shoot") while moving, clears "Walk" while pausing, and halts when its brain catches the
// player.
class EnemyPatrol : public Extends<EnemyPatrol, PatrolMovement> {
 public:
  static constexpr std::string_view kClassName = "EnemyPetrolling";
  static void reflect(Reflect<EnemyPatrol>& r);

  Ref<NavMeshAgent> agent;
  Ref<Animator> anim;
  Ref<FindTargetAndAttack> findTargetAndAttack;

  void StopPatrolling();

  void start() override;

 protected:
  void move_toward(Vec3 to) override;
  void on_pausing() override;

 private:
  bool on_mesh() const;
};

}  // namespace skycar
