/*
 * Drives a walking robot between waypoints through its navigation agent and animator. Both are
 * fetched in start and may be missing, so each use is guarded.
 */
#include "combat/enemy_patrol.hpp"

#include "combat/find_target_and_attack.hpp"
#include "platform/nav/nav_mesh_agent.hpp"
#include "platform/world/animator.hpp"

namespace skycar {

void EnemyPatrol::reflect(Reflect<EnemyPatrol>& r) {
  // Scripts reach the method under the name "StopPetrolling", which differs from the C++ one.
  r.method("StopPetrolling", &EnemyPatrol::StopPatrolling);
}

void EnemyPatrol::start() {
  findTargetAndAttack = game_object().get_component<FindTargetAndAttack>();
  if (findTargetAndAttack) {
    findTargetAndAttack->StopPatrollingEvent.subscribe(*this, [this] { StopPatrolling(); });
  }
  anim = game_object().get_component<Animator>();
  agent = game_object().get_component<NavMeshAgent>();
}

// Tests the agent as well as its place on the mesh, so callers may use the agent directly after a
// true result.
bool EnemyPatrol::on_mesh() const {
  return agent && agent->is_on_nav_mesh();
}

void EnemyPatrol::StopPatrolling() {
  target = nullptr;
  if (on_mesh()) agent->set_is_stopped(true);
  if (on_mesh()) agent->reset_path();
}

void EnemyPatrol::move_toward(Vec3 to) {
  if (anim) {
    anim->set_bool("Walk", true);
    anim->set_bool("Shoot", false);
  }
  if (on_mesh()) agent->set_destination(to);
}

void EnemyPatrol::on_pausing() {
  if (anim) anim->set_bool("Walk", false);
}

}  // namespace skycar
