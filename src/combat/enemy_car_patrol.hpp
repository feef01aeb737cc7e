#pragma once

#include <string_view>

#include "common/patrol_movement.hpp"

namespace skycar {

class FindTargetAndAttackCar;

// An enemy car's patrol: faces its waypoint at once and slides straight at it at 3 units a
// second, in three dimensions, so waypoints in the air make a flying path. Its brain's stop
// event only clears the waypoint.
class EnemyCarPatrol : public Extends<EnemyCarPatrol, PatrolMovement> {
 public:
  static constexpr std::string_view kClassName = "EnemyAICarPetrolling";
  static void reflect(Reflect<EnemyCarPatrol>& r);

  static constexpr float kSpeed = 3.f;

  Ref<FindTargetAndAttackCar> findTargetAndAttack;

  void StopPatrolling() { target = nullptr; }

  void start() override;

 protected:
  void move_toward(Vec3 to) override;
};

}  // namespace skycar
