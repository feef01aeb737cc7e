#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/core/event.hpp"

namespace skycar {

class LayerSight;
class PhysicsSystem;
class WeaponControllerAI;

// The search and attack shared by the enemies' brains. Each frame the enemy looks for a
// collider on the "Player" layer inside a box aligned with the world axes, half its depth
// ahead of it along the world's forward axis; whatever it finds becomes its target, which it
// turns to face, and the stop event tells its patrol to halt. At random intervals between
// waitMin and waitMax it decides: fire while the target is within shooting distance, otherwise
// drop it. While it holds a target its patrol is disabled; without one the patrol runs and the
// weapon set is quiet.
//
// Derived classes (Extends<Derived, AttackBrain>) name their patrol, add their own poses and
// call the base start when they override it.
class AttackBrain : public Behaviour<AttackBrain> {
 public:
  static constexpr std::string_view kClassName = "AttackBrain";
  static void reflect(Reflect<AttackBrain>& r);

  std::uint32_t layer = 0;  // mask of the "Player" layer, set at start
  Ref<GameObject> target;
  Vec3 viewRange{0.f};  // half-sizes of the search box
  float waitMin = 0.f;
  float waitMax = 0.f;
  float waitCurrent = 0.f;
  float DistanceToResetTarget = 0.f;
  float DistanceForShooting = 0.f;
  Ref<WeaponControllerAI> weapAI;
  Event<> StopPatrollingEvent;

  void Attack();
  void SearchTarget();

  void start() override;
  void update() override;

 protected:
  // The patrol component on the same object, if any.
  virtual Component* patrol() const = 0;
  // Each frame right after the search.
  virtual void after_search() {}
  // Attack() found the target within shooting distance.
  virtual void shooting_pose() {}
  // A frame without a target.
  virtual void searching_pose() {}

  void set_fire(bool on);

 private:
  void decide();
  PhysicsSystem* physics_ = nullptr;
  LayerSight* sight_ = nullptr;  // the world's, for `layer`
};

}  // namespace skycar
