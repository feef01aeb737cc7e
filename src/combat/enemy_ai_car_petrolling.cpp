/*
 * Moves a patrolling enemy car and drops out of the patrol when its attack brain raises the stop
 * event.
 */
#include "combat/enemy_ai_car_petrolling.hpp"

#include "combat/find_target_and_attack_car.hpp"

namespace skycar {

void EnemyAICarPetrolling::reflect(Reflect<EnemyAICarPetrolling>& r) {
  r.inherit<PatrolMovement>().method("StopPetrolling", &EnemyAICarPetrolling::StopPetrolling);
}

void EnemyAICarPetrolling::start() {
  findTargetAndAttack = game_object().get_component<FindTargetAndAttackCar>();
  if (!findTargetAndAttack) return;
  // The handler holds a Ref rather than a bare pointer, so an event raised after this component is
  // gone does nothing.
  Ref<EnemyAICarPetrolling> self(this);
  findTargetAndAttack->StopPatrollingEvent.subscribe([self] {
    if (self) self->StopPetrolling();
  });
}

void EnemyAICarPetrolling::move_toward(Vec3 to) {
  transform().look_at(to, kUp);
  transform().translate(kForward * (kSpeed * world().time().delta_time()));
}

}  // namespace skycar
