/*
 * Drives one level from its construction through its per-frame upkeep. on_enable unfreezes the
 * game and instantiates the content, start then publishes this controller, the level controller
 * and a sound source in the shared registry, and update refreshes health, clock and coins. The
 * level's numbers are reached through LevelScope, and methods that need the scope skip that work
 * when it is missing. Operations of the clock, buttons, transformation and outcome pieces go
 * through the Ref fields, either directly or by way of the reflection table.
 */
#include "gameplay/game_play_controller.hpp"

#include <string>

#include "common/game_audio.hpp"
#include "common/visibility.hpp"
#include "gameplay/game_play_buttons.hpp"
#include "gameplay/level_clock.hpp"
#include "gameplay/level_controller.hpp"
#include "gameplay/level_outcome.hpp"
#include "gameplay/vehicle_transformation.hpp"
#include "platform/input/keyboard.hpp"
#include "platform/input/touch_control_layer.hpp"
#include "platform/packages/scene_loader.hpp"
#include "platform/services/config.hpp"
#include "platform/services/settings_store.hpp"
#include "platform/ui/slider.hpp"
#include "platform/world/audio_source.hpp"
#include "state/game_objects_container.hpp"
#include "state/game_state_handler.hpp"
#include "state/level_session.hpp"
#include "state/prefabs_container.hpp"
#include "state/scene_names.hpp"

namespace skycar {

GamePlayController* scene_gameplay_controller(World& world) {
  GameObjectsContainer* registry = GameObjectsContainer::Instance(world);
  if (!registry) return world.find_first<GamePlayController>();  // not a gameplay scene
  // The first find is kept in the registry, so later callers skip the search; start overwrites it
  // with the controller that is starting. The result is still null if none is live.
  if (!registry->gamePlayController)
    registry->gamePlayController = world.find_first<GamePlayController>();
  return registry->gamePlayController.get();
}

std::optional<LevelScope> GamePlayController::scope() {
  return lookup_.find(world(), kClassName);
}

template <class Piece>
Piece* GamePlayController::piece(const Ref<Piece>& ref, std::string_view operation) {
  // A caller that uses the result must test it: an unset piece costs an error line, and the caller
  // carries on.
  if (ref) return ref.get();
  world().log().error(std::string(kClassName) + "." + std::string(operation) + ": no " +
                      std::string(Piece::kClassName) + " is set");
  return nullptr;
}

// ---- level start ----

void GamePlayController::on_enable() {
  // The end screens of the previous level froze time and paused audio; a new level starts
  // running and audible whichever way it was reached.
  world().time().set_time_scale(1.f);
  set_game_audio_paused(world(), false);
  std::optional<LevelScope> s = scope();
  if (!s) return;
  // Has to follow the time scale reset above: building a numbered level ends in the objective
  // dialogue, which pauses time, and a later reset would undo that pause.
  build_level_content(*s);
  UpdateEnemyKill();  // the counter reads right before the first frame; start writes it again
}

void GamePlayController::build_level_content(const LevelScope& s) {
  PrefabsContainer& p = s.prefabs;
  world().instantiate(p.Environment);
  if (s.free_mode()) {
    world().instantiate(p.FreeModeLevel);
    // Free mode leaves here, so it opens with neither objective dialogue nor pause.
    return;
  }
  int level = s.state.get_Level();
  // Level numbers start at 1 and the list at 0: level 1 takes Levels[0], level 3 takes Levels[2].
  // Level 0 or one past the count is logged, and the objective dialogue still appears.
  if (level >= 1 && level <= s.level_count()) {
    world().instantiate(p.Levels[static_cast<std::size_t>(level - 1)]);
  } else {
    world().log().error("No content for level " + std::to_string(level));
  }
  ShowObjectiveDialogue();
}

void GamePlayController::start() {
  std::optional<LevelScope> s = scope();
  if (!s) return;
  GameObjectsContainer& r = s->registry;
  r.gamePlayController = this;
  // Searched for only now, after on_enable has instantiated the level content, so a controller
  // inside that content can be found too.
  r.levelController = world().find_first<LevelController>();
  AudioSource* source = game_object().get_component<AudioSource>();
  if (!source) source = &game_object().add_component<AudioSource>();
  // The win and fail sounds start while game audio is being paused; they must still be heard.
  source->ignore_listener_pause = true;
  r.gamePlayActionAudioSource = source;
  input::TouchControlLayer::SetPlayerState(world(), 1);
  if (auto* t = piece(transformation, "start")) t->follow_start_vehicle();
  UpdateEnemyKill();
}

// ---- each frame ----

void GamePlayController::update() {
  // Comes before the scope check, so the reset key is read even when no scope is found.
  debug_reset();
  std::optional<LevelScope> s = scope();
  if (!s) return;
  if (ui::Slider* slider = s->registry.uI.playerHealthSlider.get())
    slider->set_value(static_cast<float>(s->session.PlayerHealth));
  // A win or a fail stops the clock; the health and coin displays go on being refreshed.
  if (!s->session.isLevelFail && !s->session.isLevelWin) tick_clock();
  update_coin_label(*s);
}

void GamePlayController::debug_reset() {
  auto* keyboard = world().find_service<input::Keyboard>();
  if (!keyboard || !keyboard->get_key_down("R")) return;
  // A stray key press must never wipe a player's progress: developers only.
  const Config* config = world().find_service<Config>();
  // A missing Config service counts as developer mode off.
  if (!config || !config->flag("developer_mode")) return;
  world().service<SettingsStore>().delete_all();
  SceneLoader::of(world()).load(world(), SceneNames::of(world()).splash);
}

void GamePlayController::tick_clock() {
  if (clock) {
    // Uses scaled time, so the level clock stands still while the time scale is 0.
    clock->tick(world().time().delta_time());
  } else if (!reported_missing_clock_) {
    reported_missing_clock_ = true;  // once: this runs every frame
    piece(clock, "update");
  }
}

void GamePlayController::update_coin_label(const LevelScope& s) {
  // Reading Coins reloads the store, which picks up coins credited elsewhere.
  int coins = s.state.get_Coins();
  // The coins are read even with no label set, since that read also reloads the store.
  if (ui::Text* label = s.registry.uI.totalCoins.get()) label->set_text(std::to_string(coins));
}

// ---- objective, time scale, counters ----

void GamePlayController::ShowObjectiveDialogue() {
  PauseTimeScale();
  std::optional<LevelScope> s = scope();
  if (!s) return;
  UIContainer& ui = s->registry.uI;
  set_shown(ui.objectiveDialoguePanel, true);
  if (ui::Text* label = ui.objectiveText.get()) label->set_text(s->state.get_ObjectText());
}

void GamePlayController::HideObjectiveDialogue() {
  if (std::optional<LevelScope> s = scope())
    set_shown(s->registry.uI.objectiveDialoguePanel, false);
  // Outside the scope check, as the pause in ShowObjectiveDialogue is, so a missing scope cannot
  // leave the game frozen.
  ResumeTimeScale();
}

void GamePlayController::PauseTimeScale() {
  pause_time_scale(world());
}

void GamePlayController::ResumeTimeScale() {
  resume_time_scale(world());
}

void GamePlayController::DecreaseEnemiesToKill() {
  // Only the number changes here: the display waits for UpdateEnemyKill, and no check for the
  // level's end is made.
  if (std::optional<LevelScope> s = scope()) s->session.enemiesToKill -= 1;
}

void GamePlayController::UpdateEnemyKill() {
  if (std::optional<LevelScope> s = scope()) s->show_kill_count();
}

void GamePlayController::DecreasePointsToReach() {
  if (std::optional<LevelScope> s = scope()) s->session.pointsToReach -= 1;
}

void GamePlayController::reflect(Reflect<GamePlayController>& r) {
  using G = GamePlayController;
  // The forward entries let callers use this class's name for a piece's method: btn_pause called
  // here runs GamePlayButtons::btn_pause on the object held in buttons. The four Ref fields are
  // listed so that they can be reached by name as well.
  r.field("outcome", &G::outcome)
      .field("transformation", &G::transformation)
      .field("buttons", &G::buttons)
      .field("clock", &G::clock)
      .method("ShowObjectiveDialogue", &G::ShowObjectiveDialogue)
      .method("HideObjectiveDialogue", &G::HideObjectiveDialogue)
      .method("PauseTimeScale", &G::PauseTimeScale)
      .method("ResumeTimeScale", &G::ResumeTimeScale)
      .method("DecreaseEnemiesToKill", &G::DecreaseEnemiesToKill)
      .method("UpdateEnemyKill", &G::UpdateEnemyKill)
      .method("DecreasePointsToReach", &G::DecreasePointsToReach)
      .forward("MissileFire", &G::buttons, &GamePlayButtons::MissileFire)
      .forward("GunFire", &G::buttons, &GamePlayButtons::GunFire)
      .forward("switchWeapons", &G::buttons, &GamePlayButtons::switchWeapons)
      .forward("btn_pause", &G::buttons, &GamePlayButtons::btn_pause)
      .forward("pause_by_game", &G::buttons, &GamePlayButtons::pause_by_game)
      .forward("btn_resume", &G::buttons, &GamePlayButtons::btn_resume)
      .forward("btn_Next", &G::buttons, &GamePlayButtons::btn_Next)
      .forward("btn_Replay", &G::buttons, &GamePlayButtons::btn_Replay)
      .forward("btn_MainMenu", &G::buttons, &GamePlayButtons::btn_MainMenu)
      .forward("btn_Rate", &G::buttons, &GamePlayButtons::btn_Rate)
      .forward("btnRateLatter", &G::buttons, &GamePlayButtons::btnRateLatter)
      .forward("SuccessSkipVideo", &G::buttons, &GamePlayButtons::SuccessSkipVideo)
      .forward("HandleShowResult", &G::buttons, &GamePlayButtons::HandleShowResult)
      .forward("PlaySound", &G::buttons, &GamePlayButtons::PlaySound)
      .forward("PlayWinSound", &G::buttons, &GamePlayButtons::PlayWinSound)
      .forward("PlayFailSound", &G::buttons, &GamePlayButtons::PlayFailSound)
      .forward("CarToFlyCar", &G::transformation, &VehicleTransformation::CarToFlyCar)
      .forward("FlyCarToCar", &G::transformation, &VehicleTransformation::FlyCarToCar)
      .forward("CheckLevelComplete", &G::outcome, &LevelOutcome::CheckLevelComplete)
      .forward("levelComplete", &G::outcome, &LevelOutcome::levelComplete)
      .forward("UpdatePlayerDeath", &G::outcome, &LevelOutcome::UpdatePlayerDeath)
      .forward("GameOverFunc", &G::outcome, &LevelOutcome::GameOverFunc);
}

}  // namespace skycar
