/*
 * Leads an object from waypoint to waypoint, in list order or at random. An update first settles
 * the target, then moves toward it. Arrival sets timerForDelay, which the random path counts down
 * with the target cleared before it picks again.
 */
#include "common/patrol_movement.hpp"

namespace skycar {

void PatrolMovement::reflect(Reflect<PatrolMovement>& r) {
  r.method("PickTarget", &PatrolMovement::PickTarget)
      .method("CheckIfTargetAcheived", &PatrolMovement::CheckIfTargetAcheived)
      .method("SetTarget", &PatrolMovement::SetTarget)
      .method("MoveTowardTarget", &PatrolMovement::MoveTowardTarget)
      .method("PatrolRendomBehaviour", &PatrolMovement::PatrolRendomBehaviour)
      .field("IsRandom", &PatrolMovement::IsRandom)
      .field("DelayMax", &PatrolMovement::DelayMax)
      .field("DelayMin", &PatrolMovement::DelayMin)
      .field("timerForDelay", &PatrolMovement::timerForDelay)
      .field("pointIndex", &PatrolMovement::pointIndex)
      .field("target", &PatrolMovement::target);
}

void PatrolMovement::PickTarget(int index) {
  // An index past a list that has since shrunk picks nothing rather than reading past it.
  if (index < 0 || index >= waypoint_count()) return;
  target = patrollingPoints[static_cast<std::size_t>(index)];
}

bool PatrolMovement::CheckIfTargetAcheived() {
  if (!target) return false;
  float d = glm::distance(transform().position(), target_position());
  if (d > arrival_distance()) return false;
  // Drawn only when no delay is running, so checking again at the same point doesn't restart it.
  if (timerForDelay <= 0.f) timerForDelay = world().random().range(DelayMin, DelayMax);
  return true;
}

void PatrolMovement::SetTarget() {
  if (IsRandom) {
    PatrolRendomBehaviour();
    return;
  }
  // The ordered walk doesn't wait out the delay: it takes the next point on arrival.
  if (target && !CheckIfTargetAcheived()) return;
  PickTarget(pointIndex);
  // With three points the index runs 0, 1, 2, 0; an empty list puts it at 0.
  pointIndex = pointIndex < waypoint_count() - 1 ? pointIndex + 1 : 0;
}

void PatrolMovement::PatrolRendomBehaviour() {
  if (target && !CheckIfTargetAcheived()) return;  // still travelling
  if (timerForDelay > 0.f) {
    // A delay of 1 with frames of 0.4 pauses twice (0.6, then 0.2 left) and picks a point on the
    // third.
    timerForDelay -= world().time().delta_time();
    if (timerForDelay > 0.f) {
      // Without a target, MoveTowardTarget() does nothing and the arrival check is skipped until
      // the delay runs out.
      target = nullptr;
      on_pausing();
      return;
    }
  } else {
    timerForDelay = 0.f;
  }
  // The draw may pick the point just reached again.
  if (waypoint_count() > 0) PickTarget(world().random().range_inclusive(0, waypoint_count() - 1));
}

void PatrolMovement::MoveTowardTarget() {
  if (target) move_toward(target_position());
}

void PatrolMovement::update() {
  SetTarget();
  MoveTowardTarget();
}

}  // namespace skycar
