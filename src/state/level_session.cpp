/*
 * Publishes the session's fields, and the names of its vehicle enum, to reflection under fixed
 * text names.
 */
#include "state/level_session.hpp"

namespace skycar {

// The argument's value is ignored; its type picks the overload. The table must match the enum in
// the header: GroundCar is 0 and FlyingCar is 1.
const EnumInfo& describe_enum(LevelSession::CurrentPlayerType) {
  static const EnumInfo info{"CurrentPlayerType", {{"GroundCar", 0}, {"FlyingCar", 1}}};
  return info;
}

void LevelSession::reflect(Reflect<LevelSession>& r) {
  using C = LevelSession;
  r.field("currentPlayerType", &C::currentPlayerType)
      .field("isLevelWin", &C::isLevelWin)
      .field("isLevelFail", &C::isLevelFail)
      .field("isLevelPause", &C::isLevelPause)
      .field("PlayerHealth", &C::PlayerHealth)
      .field("playerDeadCalled", &C::playerDeadCalled)
      .field("time", &C::time)
      .field("enemiesToKill", &C::enemiesToKill)
      .field("totalEnemiesTokill", &C::totalEnemiesTokill)
      .field("totalPointsToReach", &C::totalPointsToReach)
      .field("pointsToReach", &C::pointsToReach);
}

}  // namespace skycar
