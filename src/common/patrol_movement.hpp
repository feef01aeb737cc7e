#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/engine.hpp"

namespace skycar {

// Moving between waypoints, the part the patrols of robots, enemy cars and menu cars share.
// Ordered mode visits the waypoints in list order and wraps without pausing; random mode draws
// the next waypoint (the current one may come again) and pauses at each for a time drawn from
// DelayMin to DelayMax. Each frame while enabled: SetTarget(), then MoveTowardTarget().
//
// Derived classes (Extends<Derived, PatrolMovement>) say how they move and when they have
// arrived, and call the base start when they override it.
class PatrolMovement : public Behaviour<PatrolMovement> {
 public:
  static constexpr std::string_view kClassName = "PatrolMovement";
  static void reflect(Reflect<PatrolMovement>& r);

  std::vector<Ref<GameObject>> patrollingPoints;
  bool IsRandom = false;
  float DelayMax = 0.f;
  float DelayMin = 0.f;
  float timerForDelay = 0.f;
  std::int32_t pointIndex = 0;
  Ref<GameObject> target;  // empty while pausing, stopped or without waypoints

  void PickTarget(int index);
  bool CheckIfTargetAcheived();
  void SetTarget();
  void PatrolRendomBehaviour();
  void MoveTowardTarget();  // only while `target` is set

  void update() override;

 protected:
  // One frame of movement toward the waypoint at `to`.
  virtual void move_toward(Vec3 to) = 0;
  // Within this straight-line distance of its waypoint the object has arrived.
  virtual float arrival_distance() const { return 1.f; }
  // Random mode, standing at a waypoint.
  virtual void on_pausing() {}

 private:
  Vec3 target_position() const { return target->transform().position(); }
  int waypoint_count() const { return static_cast<int>(patrollingPoints.size()); }
};

}  // namespace skycar
