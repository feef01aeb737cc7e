/*
 * Keeps a score in the settings store: start reads it, submits it if both the games service and
 * the config exist, then schedules the raises.
 */
#include "frontend/temp_main_menu_script.hpp"

#include "platform/packages/games_services.hpp"
#include "platform/services/config.hpp"
#include "platform/services/settings_store.hpp"

namespace skycar {

void TempMainMenuScript::reflect(Reflect<TempMainMenuScript>& r) {
  r.field("score", &TempMainMenuScript::score)
      .method("UpdateScore", &TempMainMenuScript::UpdateScore);
}

void TempMainMenuScript::start() {
  score = world().service<SettingsStore>().get_int("Score", 10);
  auto* games = world().find_service<GamesServices>();
  auto* config = world().find_service<Config>();
  if (games && config) games->submit_score(config->text("leaderboard_id"), score);
  // With 25 stored, 25 is submitted, 26 is stored after 5 seconds and 27 after 9.
  invoke_repeating("UpdateScore", kFirstUpdate, kUpdateEvery);
}

void TempMainMenuScript::UpdateScore() {
  ++score;
  world().service<SettingsStore>().set_int("Score", score);
}

}  // namespace skycar
