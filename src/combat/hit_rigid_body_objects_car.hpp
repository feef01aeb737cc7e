#pragma once

#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

// Sits on the trigger volume of the player's car: scenery tagged "RigidBodyCollider" that
// enters it becomes a physical body under gravity, so the car knocks it over. It stays
// physical.
class HitRigidBodyObjectsCar : public Behaviour<HitRigidBodyObjectsCar> {
 public:
  static constexpr std::string_view kClassName = "HitRigidBodyObjectsCar";

  void on_trigger_enter(Collider& other) override;
};

}  // namespace skycar
