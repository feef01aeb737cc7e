#pragma once

#include <optional>
#include <string_view>

#include "gameplay/level_scope.hpp"
#include "platform/core/engine.hpp"

namespace skycar {

// How a level ends: won (enemy objective or parking zone), lost (the player's vehicle is
// destroyed) or, in free mode, out of time. It counts the deaths the damage components report.
class LevelOutcome : public Behaviour<LevelOutcome> {
 public:
  static constexpr std::string_view kClassName = "LevelOutcome";
  static void reflect(Reflect<LevelOutcome>& r);

  void awake() override { listen_to_deaths(); }

  void CheckLevelComplete();
  void levelComplete();
  void UpdatePlayerDeath();
  void GameOverFunc();
  // The free-mode clock ran out; the ending runs once per level.
  void time_up();

 private:
  std::optional<LevelScope> scope();
  void listen_to_deaths();
  bool counts_deaths();

  Routine LevelWonRoutine();
  Routine LevelLostRoutine();
  Routine TimeUpRoutine();

  LevelScopeLookup lookup_;
  bool timeUpHandled_ = false;
};

}  // namespace skycar
