#include "combat/find_target_and_attack_car.hpp"

#include "combat/enemy_ai_car_petrolling.hpp"

namespace skycar {

void FindTargetAndAttackCar::start() {
  AttackBrain::start();
  patrol_ = game_object().get_component<EnemyAICarPetrolling>();
}

Component* FindTargetAndAttackCar::patrol() const {
  return patrol_.get();
}

}  // namespace skycar
