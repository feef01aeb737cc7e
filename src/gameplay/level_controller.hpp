#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

// Carried by each level's content: places the player's ground vehicle and hands the level's
// targets to the session state as soon as the content is spawned.
class LevelController : public Behaviour<LevelController> {
 public:
  static constexpr std::string_view kClassName = "LevelController";
  static void reflect(Reflect<LevelController>& r);

  Ref<GameObject> playerPosition;  // where the ground vehicle appears and which way it faces
  std::int32_t enemiesToKill = 0;
  std::int32_t pointsToReach = 0;  // copied to the session state; no win rule reads it

  void awake() override;

  // Wins the level; the caller makes sure it is not won already.
  void LevelComplete();
  void LevelFail();
};

}  // namespace skycar
