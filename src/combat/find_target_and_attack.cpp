/*
 * Adds a walking robot's animation, patrol and end-of-level behaviour to the shared attack brain.
 */
#include "combat/find_target_and_attack.hpp"

#include "combat/enemy_patrol.hpp"
#include "platform/world/animator.hpp"
#include "state/level_session.hpp"

namespace skycar {

void FindTargetAndAttack::start() {
  // The base start fetches the weapon controller and sets the layer mask; without it the search
  // would use a mask of 0.
  AttackBrain::start();
  anim = game_object().get_component<Animator>();
  patrol_ = game_object().get_component<EnemyPatrol>();
}

Component* FindTargetAndAttack::patrol() const {
  return patrol_.get();
}

void FindTargetAndAttack::after_search() {
  LevelSession* session = LevelSession::Instance(world());
  // Once the level is won or lost, the weapon is told to stop after each frame's search.
  if (session && (session->isLevelFail || session->isLevelWin)) set_fire(false);
}

void FindTargetAndAttack::shooting_pose() {
  if (!anim) return;
  anim->set_bool("Shoot", true);
  anim->set_bool("Walk", false);
}

void FindTargetAndAttack::searching_pose() {
  if (anim) anim->set_bool("Shoot", false);
}

}  // namespace skycar
