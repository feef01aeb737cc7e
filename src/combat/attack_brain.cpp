/*
 * Drives an enemy's search, firing and patrol from update(), all through the shared target.
 * SearchTarget sets a target but does not clear it; Attack drops it, and only when a decision
 * comes due. An enemy that loses sight of its target therefore holds it, and its weapon's last
 * state, until the next decision.
 */
#include "combat/attack_brain.hpp"

#include "combat/layer_sight.hpp"
#include "combat/weapon_controller_ai.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_system.hpp"

namespace skycar {

namespace {

// The wait is counted down in float frame times; without a little slack a 2 s wait at 60
// frames a second could be decided a frame late.
constexpr float kWaitSlack = 1e-4f;

}  // namespace

void AttackBrain::reflect(Reflect<AttackBrain>& r) {
  r.method("Attack", &AttackBrain::Attack)
      .method("SearchTarget", &AttackBrain::SearchTarget)
      .field("layer", &AttackBrain::layer)
      .field("target", &AttackBrain::target)
      .field("waitMin", &AttackBrain::waitMin)
      .field("waitMax", &AttackBrain::waitMax)
      .field("waitCurrent", &AttackBrain::waitCurrent)
      .field("DistanceToResetTarget", &AttackBrain::DistanceToResetTarget)
      .field("DistanceForShooting", &AttackBrain::DistanceForShooting);
}

void AttackBrain::start() {
  weapAI = game_object().get_component<WeaponControllerAI>();
  layer = LayerTable::bit(world().layers().layer("Player"));
  physics_ = world().find_service<PhysicsSystem>();
}

void AttackBrain::set_fire(bool on) {
  if (weapAI) weapAI->StartFire = on;
}

void AttackBrain::SearchTarget() {
  if (!physics_) physics_ = world().find_service<PhysicsSystem>();
  if (!physics_) return;
  // With viewRange.z at 20 the centre lies 10 ahead and the box reaches from 10 behind to 30
  // ahead.
  Vec3 center = transform().position() + kForward * (viewRange.z * 0.5f);
  if (!sight_ || sight_->mask() != layer) sight_ = &LayerSight::of(world(), *physics_, layer);
  const std::vector<Collider*>& found =
      sight_->current(world(), *physics_).overlap_box(*physics_, center, viewRange);
  if (found.empty()) return;
  // This is the first collider in the answer, not the nearest.
  target = &found.front()->game_object();
  transform().look_at(target->transform().position(), kUp);
  if (StopPatrollingEvent.has_subscribers()) StopPatrollingEvent.raise();
}

void AttackBrain::Attack() {
  if (!target) return;
  float d = glm::distance(transform().position(), target->transform().position());
  // The smaller distance decides: with 50 to reset and 30 to shoot, a target at 40 is dropped.
  if (d <= DistanceToResetTarget && d <= DistanceForShooting) {
    transform().look_at(target->transform().position(), kUp);
    shooting_pose();
    set_fire(true);
    world().log().info("Shooting.....");
  } else {
    target = nullptr;
    set_fire(false);
  }
}

void AttackBrain::decide() {
  Attack();
  waitCurrent = world().random().range(waitMin, waitMax);
}

void AttackBrain::update() {
  SearchTarget();
  after_search();
  // The wait also runs down without a target, so one found after it has elapsed is decided on in
  // the same frame.
  if (waitCurrent <= kWaitSlack && target) decide();
  Component* patrolling = patrol();
  // Tested after decide(), which may have dropped the target, so the patrol resumes in that same
  // frame.
  if (!target) {
    searching_pose();
    if (patrolling) patrolling->set_enabled(true);
    set_fire(false);
  } else if (patrolling) {
    patrolling->set_enabled(false);
  }
  if (waitCurrent > 0.f) waitCurrent -= world().time().delta_time();
}

}  // namespace skycar
