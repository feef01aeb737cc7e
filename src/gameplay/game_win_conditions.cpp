/*
 * Times how long the player's vehicle stays inside a trigger volume and completes the level when
 * the timer is full. The trigger callbacks only flip the inside flag and the indicator; update
 * does the timing from that flag each frame, then checks the session's flags before it ends the
 * level through the LevelController found at start.
 */
#include "gameplay/game_win_conditions.hpp"

#include <algorithm>

#include "gameplay/level_controller.hpp"
#include "platform/physics/collider.hpp"
#include "state/level_session.hpp"

namespace skycar {

namespace {

// Either form of the player's vehicle; enter and exit are not counted per collider, so the
// first exit of either counts as leaving.
bool is_player_vehicle(const Collider& other) {
  const GameObject& o = other.game_object();
  return o.compare_tag("Player") || o.compare_tag("FlyCar");
}

}  // namespace

void GameWinConditions::start() {
  // Replaces any controller bound to this field in the scene.
  levelController = world().find_first<LevelController>();
}

void GameWinConditions::set_indicator_shown(bool shown) {
  if (ui::Canvas* canvas = parkingImageCanvas.get()) canvas->game_object().set_active(shown);
}

void GameWinConditions::on_trigger_enter(Collider& other) {
  if (!is_player_vehicle(other)) return;
  isPlayerEnteredPosition = true;
  set_indicator_shown(true);
}

void GameWinConditions::on_trigger_exit(Collider& other) {
  if (!is_player_vehicle(other)) return;
  isPlayerEnteredPosition = false;
  set_indicator_shown(false);
}

void GameWinConditions::update() {
  float dt = world().time().delta_time();
  // Clamped at both ends, so the fill stays between 0 and 1: with a limit of 2 s, 1.5 s inside and
  // then 0.5 s outside leave 1.0 s, a fill of 0.5.
  totalTimeInPosition = isPlayerEnteredPosition
                            ? std::min(totalTimeInPosition + dt, maxTimeToStayInPosition)
                            : std::max(totalTimeInPosition - dt, 0.f);
  if (ui::Image* image = parkingImage.get())
    image->set_fill_amount(totalTimeInPosition / maxTimeToStayInPosition);

  // While any of the three flags is set the timer keeps running but cannot win the level.
  const LevelSession& c = *LevelSession::Instance(world());
  if (totalTimeInPosition < maxTimeToStayInPosition || c.isLevelWin || c.isLevelPause ||
      c.isLevelFail)
    return;
  set_indicator_shown(false);
  // LevelComplete sets the win latch, so this fires once.
  if (LevelController* level = levelController.get()) level->LevelComplete();
}

void GameWinConditions::reflect(Reflect<GameWinConditions>& r) {
  using G = GameWinConditions;
  r.field("maxTimeToStayInPosition", &G::maxTimeToStayInPosition)
      .field("parkingImageCanvas", &G::parkingImageCanvas)
      .field("parkingImage", &G::parkingImage)
      .field("levelController", &G::levelController)
      .field("isPlayerEnteredPosition", &G::isPlayerEnteredPosition)
      .field("totalTimeInPosition", &G::totalTimeInPosition);
}

}  // namespace skycar
