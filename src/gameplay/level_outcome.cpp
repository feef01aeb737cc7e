// How a level ends: won (enemy objective or parking zone), lost (the player's vehicle is
// destroyed) or, in free mode, out of time. Each ending waits one second of game time and then
// freezes the game behind its panel.
#include <string>

#include "combat/death_reports.hpp"
#include "common/game_audio.hpp"
#include "common/visibility.hpp"
#include "gameplay/game_play_controller.hpp"
#include "state/coin_balance.hpp"
#include "state/coin_credit.hpp"
#include "state/game_objects_container.hpp"
#include "state/game_state_handler.hpp"
#include "state/level_session.hpp"

namespace skycar {

namespace {

constexpr double kEndPanelDelay = 1.0;  // seconds of game time before any end panel
constexpr int kTimeUpReward = 50;
constexpr int kFirstLevelOfRatePrompt = 4;  // the raised level: the prompt follows level 3 on

int level_reward(int level) {
  return 100 * level + 200;
}

}  // namespace

// Deaths count for the scene's controller only: one of a scene being left may still listen.
void GamePlayController::listen_to_deaths() {
  DeathReports& deaths = DeathReports::of(world());
  deaths.enemy_died.subscribe(*this, [this] {
    if (scene_gameplay_controller(world()) != this) return;
    DecreaseEnemiesToKill();
    UpdateEnemyKill();
    CheckLevelComplete();
  });
  deaths.player_died.subscribe(*this, [this] {
    if (scene_gameplay_controller(world()) == this) UpdatePlayerDeath();
  });
}

void GamePlayController::CheckLevelComplete() {
  LevelSession& c = session();
  if (c.enemiesToKill > 0 || c.isLevelWin || free_mode()) return;
  c.isLevelWin = true;
  levelComplete();
  state().set_IsFirsTime(false);
}

void GamePlayController::levelComplete() {
  session().isLevelPause = true;
  PlayWinSound(0);
  start_routine(LevelWonRoutine());
}

void GamePlayController::UpdatePlayerDeath() {
  LevelSession& c = session();
  if (c.PlayerHealth > 0 || c.isLevelFail) return;
  c.isLevelFail = true;
  GameOverFunc();
}

void GamePlayController::GameOverFunc() {
  session().isLevelPause = true;
  PlayFailSound(0);
  start_routine(LevelLostRoutine());
}

Routine GamePlayController::LevelWonRoutine() {
  world().log().info("Level Complete");
  int reward = level_reward(state().get_Level());
  credit_coins(world(), reward);
  if (ui::Text* label = registry().uI.levelWinRewardText.get())
    label->set_text(std::to_string(reward));
  co_await wait_seconds(kEndPanelDelay);

  advance_level();
  UIContainer& ui = registry().uI;
  set_shown(current_controls_panel(), false);
  PauseTimeScale();
  set_game_audio_paused(world(), true);
  GameStateHandler& s = state();
  bool rate_prompt = s.get_RateUs() == 0 && s.get_Level() >= kFirstLevelOfRatePrompt;
  set_shown(rate_prompt ? ui.rateUsPanel : ui.levelCompletePanel, true);
  set_shown(ui.hudPanel, false);
  set_shown(ui.groundCarControlsPanel, false);
  // After the last level there is no next one to offer.
  if (s.get_Level() > level_count()) set_shown(ui.nextButton, false);
}

Routine GamePlayController::LevelLostRoutine() {
  set_game_audio_paused(world(), true);
  co_await wait_seconds(kEndPanelDelay);

  UIContainer& ui = registry().uI;
  set_shown(current_controls_panel(), false);
  PauseTimeScale();
  set_shown(ui.gameOverPanel, true);
  set_shown(ui.hudPanel, false);
  // Losing the last level leaves no level to skip to.
  if (state().get_Level() >= level_count()) set_shown(ui.btnSkip, false);
}

Routine GamePlayController::TimeUpRoutine() {
  session().isLevelPause = true;
  GameStateHandler& s = state();
  s.set_Coins(add_coins(s.get_Coins(), kTimeUpReward));
  co_await wait_seconds(kEndPanelDelay);

  set_shown(registry().uI.timeUpPanel, true);
  PauseTimeScale();
}

}  // namespace skycar
