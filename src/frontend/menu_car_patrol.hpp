#pragma once

#include <string_view>

#include "common/patrol_movement.hpp"

namespace skycar {

// A car driving around the main menu: turns smoothly toward its waypoint (each frame by the
// frame time's fraction of the remaining turn) and drives forward at 3 units a second. It
// arrives within 2 units and has no brain to stop it.
class MenuCarPatrol : public Extends<MenuCarPatrol, PatrolMovement> {
 public:
  static constexpr std::string_view kClassName = "MainMenuAICarPetrolling";

  static constexpr float kSpeed = 3.f;

 protected:
  void move_toward(Vec3 to) override;
  float arrival_distance() const override { return 2.f; }
};

}  // namespace skycar
