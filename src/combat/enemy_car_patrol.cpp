/*
 * Moves an enemy car straight to its waypoint and clears that waypoint when the attack brain
 * raises its stop event.
 */
#include "combat/enemy_car_patrol.hpp"

#include "combat/find_target_and_attack_car.hpp"

namespace skycar {

void EnemyCarPatrol::reflect(Reflect<EnemyCarPatrol>& r) {
  r.method("StopPetrolling", &EnemyCarPatrol::StopPatrolling);
}

void EnemyCarPatrol::start() {
  findTargetAndAttack = game_object().get_component<FindTargetAndAttackCar>();
  if (!findTargetAndAttack) return;
  findTargetAndAttack->StopPatrollingEvent.subscribe(*this, [this] { StopPatrolling(); });
}

void EnemyCarPatrol::move_toward(Vec3 to) {
  // Turning comes first, since the step follows the car's forward direction. A 0.02 s frame moves
  // it 0.06 units.
  transform().look_at(to, kUp);
  transform().translate(kForward * (kSpeed * world().time().delta_time()));
}

}  // namespace skycar
