// Each ending waits one second of game time and then freezes the game behind its panel.
#include "gameplay/level_outcome.hpp"

#include <algorithm>
#include <string>

#include "combat/death_reports.hpp"
#include "common/game_audio.hpp"
#include "common/visibility.hpp"
#include "gameplay/game_play_controller.hpp"
#include "platform/services/settings_store.hpp"
#include "state/coin_balance.hpp"
#include "state/coin_credit.hpp"
#include "state/game_objects_container.hpp"
#include "state/game_state_handler.hpp"
#include "state/level_completion.hpp"
#include "state/level_session.hpp"
#include "state/prefabs_container.hpp"

namespace skycar {

namespace {

constexpr double kEndPanelDelay = 1.0;  // seconds of game time before any end panel
constexpr int kTimeUpReward = 50;
constexpr int kFirstLevelOfRatePrompt = 4;  // the raised level: the prompt follows level 3 on

// A level number outside the game's levels (set by a script or a damaged save) pays as the
// nearest level does, so the sum can never overflow.
int level_reward(int level, int level_count) {
  return 100 * std::clamp(level, 1, std::max(1, level_count)) + 200;
}

}  // namespace

std::optional<LevelScope> LevelOutcome::scope() {
  return lookup_.find(world(), kClassName);
}

// Deaths count for the scene's outcome only: one of a scene being left may still listen.
bool LevelOutcome::counts_deaths() {
  GamePlayController* controller = scene_gameplay_controller(world());
  return controller && controller->outcome == this;
}

// Called from awake, with this component as the subscriber. Each callback looks the scope up anew,
// so it works on the instances present when the death is reported.
void LevelOutcome::listen_to_deaths() {
  DeathReports& deaths = DeathReports::of(world());
  deaths.enemy_died.subscribe(*this, [this] {
    if (!counts_deaths()) return;
    std::optional<LevelScope> s = scope();
    if (!s) return;
    // The count must drop before the check: with one enemy left it becomes 0, and only then does
    // CheckLevelComplete get past its count test.
    s->session.enemiesToKill -= 1;
    s->show_kill_count();
    CheckLevelComplete();
  });
  deaths.player_died.subscribe(*this, [this] {
    if (counts_deaths()) UpdatePlayerDeath();
  });
}

void LevelOutcome::CheckLevelComplete() {
  std::optional<LevelScope> s = scope();
  // The win flag works as a latch, so later kills do not start a second ending. A target of 0
  // passes the count test from the start, and in free mode kills do not win.
  if (!s || s->session.enemiesToKill > 0 || s->session.isLevelWin || s->free_mode()) return;
  s->session.isLevelWin = true;
  levelComplete();
  s->state.set_IsFirsTime(false);
}

// Tests no flag itself, so callers must guard against a second call: each one starts another
// LevelWonRoutine, which credits the reward again.
void LevelOutcome::levelComplete() {
  std::optional<LevelScope> s = scope();
  if (!s) return;
  s->session.isLevelPause = true;
  s->play_clip(s->prefabs.levelWinClips, 0);
  start_routine(LevelWonRoutine());
}

// Acts only once health is 0 or less, and the fail flag makes repeated reports do nothing.
void LevelOutcome::UpdatePlayerDeath() {
  std::optional<LevelScope> s = scope();
  if (!s || s->session.PlayerHealth > 0 || s->session.isLevelFail) return;
  s->session.isLevelFail = true;
  GameOverFunc();
}

void LevelOutcome::GameOverFunc() {
  std::optional<LevelScope> s = scope();
  if (!s) return;
  s->session.isLevelPause = true;
  s->play_clip(s->prefabs.levelFailClips, 0);
  start_routine(LevelLostRoutine());
}

void LevelOutcome::time_up() {
  std::optional<LevelScope> s = scope();
  // The clock calls this on each free-mode tick at or below zero, and the flag lets only the first
  // through. It is set after the scope check, so a call that finds no scope does not use it up.
  if (!s || timeUpHandled_) return;
  timeUpHandled_ = true;
  set_shown(s->registry.uI.hudPanel, false);
  set_shown(s->registry.uI.groundCarControlsPanel, false);
  start_routine(TimeUpRoutine());
}

Routine LevelOutcome::LevelWonRoutine() {
  world().log().info("Level Complete");
  std::optional<LevelScope> s = scope();
  if (!s) co_return;
  int reward = level_reward(s->state.get_Level(), s->level_count());
  mark_level_completed(world().service<SettingsStore>(), s->state.get_Level());
  credit_coins(world(), reward);
  if (ui::Text* label = s->registry.uI.levelWinRewardText.get())
    label->set_text(std::to_string(reward));
  co_await wait_seconds(kEndPanelDelay);

  std::optional<LevelScope> after = scope();
  if (!after) co_return;
  after->advance_level();
  UIContainer& ui = after->registry.uI;
  set_shown(after->current_controls_panel(), false);
  pause_time_scale(world());
  set_game_audio_paused(world(), true);
  GameStateHandler& state = after->state;
  bool rate_prompt = state.get_RateUs() == 0 && state.get_Level() >= kFirstLevelOfRatePrompt;
  set_shown(rate_prompt ? ui.rateUsPanel : ui.levelCompletePanel, true);
  set_shown(ui.hudPanel, false);
  set_shown(ui.groundCarControlsPanel, false);
  // After the last level there is no next one to offer.
  if (state.get_Level() > after->level_count()) set_shown(ui.nextButton, false);
}

// Leaves the stored level unchanged, so the lost level stays the current one. That is why the skip
// test uses >= where the win uses >: with 10 levels, losing level 10 compares 10, while winning it
// compares 11.
Routine LevelOutcome::LevelLostRoutine() {
  set_game_audio_paused(world(), true);
  co_await wait_seconds(kEndPanelDelay);

  std::optional<LevelScope> s = scope();
  if (!s) co_return;
  UIContainer& ui = s->registry.uI;
  set_shown(s->current_controls_panel(), false);
  pause_time_scale(world());
  set_shown(ui.gameOverPanel, true);
  set_shown(ui.hudPanel, false);
  // Losing the last level leaves no level to skip to.
  if (s->state.get_Level() >= s->level_count()) set_shown(ui.btnSkip, false);
}

// Sets neither the win nor the fail flag; isLevelPause alone marks the level as stopped. The
// reward is flat, whatever the level.
Routine LevelOutcome::TimeUpRoutine() {
  std::optional<LevelScope> s = scope();
  if (!s) co_return;
  s->session.isLevelPause = true;
  s->state.set_Coins(add_coins(s->state.get_Coins(), kTimeUpReward));
  co_await wait_seconds(kEndPanelDelay);

  std::optional<LevelScope> after = scope();
  if (!after) co_return;
  set_shown(after->registry.uI.timeUpPanel, true);
  pause_time_scale(world());
}

void LevelOutcome::reflect(Reflect<LevelOutcome>& r) {
  using L = LevelOutcome;
  r.method("CheckLevelComplete", &L::CheckLevelComplete)
      .method("levelComplete", &L::levelComplete)
      .method("UpdatePlayerDeath", &L::UpdatePlayerDeath)
      .method("GameOverFunc", &L::GameOverFunc);
}

}  // namespace skycar
