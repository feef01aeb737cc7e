#pragma once

#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

// The session state of the level being played. One per gameplay scene; it goes with the scene,
// so a reload starts from the scene's values again.
class LevelSession : public Behaviour<LevelSession>, public SingleInstance<LevelSession> {
 public:
  enum class CurrentPlayerType { GroundCar = 0, FlyingCar = 1 };

  static constexpr std::string_view kClassName = "Constants1";
  static void reflect(Reflect<LevelSession>& r);

  void awake() override { claim_or_destroy(*this); }

  CurrentPlayerType currentPlayerType = CurrentPlayerType::GroundCar;
  bool isLevelWin = false;
  bool isLevelFail = false;
  bool isLevelPause = false;
  int PlayerHealth = 500;
  bool playerDeadCalled = false;
  float time = 0.f;  // seconds; counts up in challenge mode, down in free mode
  int enemiesToKill = 0;
  int totalEnemiesTokill = 0;
  int totalPointsToReach = 0;
  int pointsToReach = 0;
};

const EnumInfo& describe_enum(LevelSession::CurrentPlayerType);

}  // namespace skycar
