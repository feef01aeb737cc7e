/*
 * Looks the car's patrol component up once at start and hands it to the shared brain through
 * patrol().
 */
#include "combat/find_target_and_attack_car.hpp"

#include "combat/enemy_car_patrol.hpp"

namespace skycar {

void FindTargetAndAttackCar::start() {
  AttackBrain::start();
  patrol_ = game_object().get_component<EnemyCarPatrol>();
}

Component* FindTargetAndAttackCar::patrol() const {
  return patrol_.get();
}

}  // namespace skycar
