#pragma once

#include "platform/core/event.hpp"

namespace skycar {

class World;

// What a combatant's death means to the level, raised by the damage component and heard by
// whoever runs the level, so combat needs nothing from the gameplay layer. One set per world.
class DeathReports {
 public:
  static DeathReports& of(World& world);

  Event<> enemy_died;   // a counted enemy ("RoboEnemy", "FlyEnemy") is dead
  Event<> player_died;  // one of the player's vehicles is dead
};

}  // namespace skycar
