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
  if (!registry->gamePlayController)
    registry->gamePlayController = world.find_first<GamePlayController>();
  return registry->gamePlayController.get();
}

std::optional<LevelScope> GamePlayController::scope() {
  return lookup_.find(world(), kClassName);
}

template <class Piece>
Piece* GamePlayController::piece(const Ref<Piece>& ref, std::string_view operation) {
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
  build_level_content(*s);
  UpdateEnemyKill();  // the counter reads right before the first frame; start writes it again
}

void GamePlayController::build_level_content(const LevelScope& s) {
  PrefabsContainer& p = s.prefabs;
  world().instantiate(p.Environment);
  if (s.free_mode()) {
    world().instantiate(p.FreeModeLevel);
    return;
  }
  int level = s.state.get_Level();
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
  debug_reset();
  std::optional<LevelScope> s = scope();
  if (!s) return;
  if (ui::Slider* slider = s->registry.uI.playerHealthSlider.get())
    slider->set_value(static_cast<float>(s->session.PlayerHealth));
  if (!s->session.isLevelFail && !s->session.isLevelWin) tick_clock();
  update_coin_label(*s);
}

void GamePlayController::debug_reset() {
  auto* keyboard = world().find_service<input::Keyboard>();
  if (!keyboard || !keyboard->get_key_down("R")) return;
  // A stray key press must never wipe a player's progress: developers only.
  const Config* config = world().find_service<Config>();
  if (!config || !config->flag("developer_mode")) return;
  world().service<SettingsStore>().delete_all();
  SceneLoader::of(world()).load(world(), SceneNames::of(world()).splash);
}

void GamePlayController::tick_clock() {
  if (clock) {
    clock->tick(world().time().delta_time());
  } else if (!reported_missing_clock_) {
    reported_missing_clock_ = true;  // once: this runs every frame
    piece(clock, "update");
  }
}

void GamePlayController::update_coin_label(const LevelScope& s) {
  // Reading Coins reloads the store, which picks up coins credited elsewhere.
  int coins = s.state.get_Coins();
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
  ResumeTimeScale();
}

void GamePlayController::PauseTimeScale() {
  pause_time_scale(world());
}

void GamePlayController::ResumeTimeScale() {
  resume_time_scale(world());
}

void GamePlayController::DecreaseEnemiesToKill() {
  if (std::optional<LevelScope> s = scope()) s->session.enemiesToKill -= 1;
}

void GamePlayController::UpdateEnemyKill() {
  if (std::optional<LevelScope> s = scope()) s->show_kill_count();
}

void GamePlayController::DecreasePointsToReach() {
  if (std::optional<LevelScope> s = scope()) s->session.pointsToReach -= 1;
}

// ---- operations of the pieces ----

void GamePlayController::MissileFire() {
  if (auto* p = piece(buttons, "MissileFire")) p->MissileFire();
}

void GamePlayController::GunFire() {
  if (auto* p = piece(buttons, "GunFire")) p->GunFire();
}

void GamePlayController::switchWeapons() {
  if (auto* p = piece(buttons, "switchWeapons")) p->switchWeapons();
}

void GamePlayController::btn_pause() {
  if (auto* p = piece(buttons, "btn_pause")) p->btn_pause();
}

void GamePlayController::pause_by_game() {
  if (auto* p = piece(buttons, "pause_by_game")) p->pause_by_game();
}

void GamePlayController::btn_resume() {
  if (auto* p = piece(buttons, "btn_resume")) p->btn_resume();
}

void GamePlayController::btn_Next() {
  if (auto* p = piece(buttons, "btn_Next")) p->btn_Next();
}

void GamePlayController::btn_Replay() {
  if (auto* p = piece(buttons, "btn_Replay")) p->btn_Replay();
}

void GamePlayController::btn_MainMenu() {
  if (auto* p = piece(buttons, "btn_MainMenu")) p->btn_MainMenu();
}

void GamePlayController::btn_Rate() {
  if (auto* p = piece(buttons, "btn_Rate")) p->btn_Rate();
}

void GamePlayController::btnRateLatter() {
  if (auto* p = piece(buttons, "btnRateLatter")) p->btnRateLatter();
}

void GamePlayController::SuccessSkipVideo() {
  if (auto* p = piece(buttons, "SuccessSkipVideo")) p->SuccessSkipVideo();
}

void GamePlayController::HandleShowResult(sdk::AdShowResult result) {
  if (auto* p = piece(buttons, "HandleShowResult")) p->HandleShowResult(result);
}

void GamePlayController::PlaySound(int Index) {
  if (auto* p = piece(buttons, "PlaySound")) p->PlaySound(Index);
}

void GamePlayController::PlayWinSound(int Index) {
  if (auto* p = piece(buttons, "PlayWinSound")) p->PlayWinSound(Index);
}

void GamePlayController::PlayFailSound(int Index) {
  if (auto* p = piece(buttons, "PlayFailSound")) p->PlayFailSound(Index);
}

void GamePlayController::CarToFlyCar() {
  if (auto* p = piece(transformation, "CarToFlyCar")) p->CarToFlyCar();
}

void GamePlayController::FlyCarToCar() {
  if (auto* p = piece(transformation, "FlyCarToCar")) p->FlyCarToCar();
}

void GamePlayController::CheckLevelComplete() {
  if (auto* p = piece(outcome, "CheckLevelComplete")) p->CheckLevelComplete();
}

void GamePlayController::levelComplete() {
  if (auto* p = piece(outcome, "levelComplete")) p->levelComplete();
}

void GamePlayController::UpdatePlayerDeath() {
  if (auto* p = piece(outcome, "UpdatePlayerDeath")) p->UpdatePlayerDeath();
}

void GamePlayController::GameOverFunc() {
  if (auto* p = piece(outcome, "GameOverFunc")) p->GameOverFunc();
}

void GamePlayController::reflect(Reflect<GamePlayController>& r) {
  using G = GamePlayController;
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
      .method("MissileFire", &G::MissileFire)
      .method("GunFire", &G::GunFire)
      .method("switchWeapons", &G::switchWeapons)
      .method("btn_pause", &G::btn_pause)
      .method("pause_by_game", &G::pause_by_game)
      .method("btn_resume", &G::btn_resume)
      .method("btn_Next", &G::btn_Next)
      .method("btn_Replay", &G::btn_Replay)
      .method("btn_MainMenu", &G::btn_MainMenu)
      .method("btn_Rate", &G::btn_Rate)
      .method("btnRateLatter", &G::btnRateLatter)
      .method("SuccessSkipVideo", &G::SuccessSkipVideo)
      .method("HandleShowResult", &G::HandleShowResult)
      .method("PlaySound", &G::PlaySound)
      .method("PlayWinSound", &G::PlayWinSound)
      .method("PlayFailSound", &G::PlayFailSound)
      .method("CarToFlyCar", &G::CarToFlyCar)
      .method("FlyCarToCar", &G::FlyCarToCar)
      .method("CheckLevelComplete", &G::CheckLevelComplete)
      .method("levelComplete", &G::levelComplete)
      .method("UpdatePlayerDeath", &G::UpdatePlayerDeath)
      .method("GameOverFunc", &G::GameOverFunc);
}

}  // namespace skycar
