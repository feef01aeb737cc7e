#include "gameplay/game_play_controller.hpp"

#include <string>

#include "common/game_audio.hpp"
#include "common/visibility.hpp"
#include "gameplay/level_clock.hpp"
#include "gameplay/level_controller.hpp"
#include "platform/input/keyboard.hpp"
#include "platform/input/touch_control_layer.hpp"
#include "platform/packages/scene_loader.hpp"
#include "platform/services/config.hpp"
#include "platform/services/settings_store.hpp"
#include "platform/ui/slider.hpp"
#include "platform/world/audio_source.hpp"
#include "platform/world/follow_camera.hpp"
#include "platform/world/minimap.hpp"
#include "state/game_objects_container.hpp"
#include "state/game_state_handler.hpp"
#include "state/level_session.hpp"
#include "state/prefabs_container.hpp"
#include "state/scene_names.hpp"

namespace skycar {

namespace {

constexpr float kPausedTimeScale = 0.0001f;  // not 0: the frame loop and clocks keep moving

}  // namespace

GamePlayController* scene_gameplay_controller(World& world) {
  GameObjectsContainer* registry = GameObjectsContainer::Instance(world);
  if (!registry) return world.find_first<GamePlayController>();  // not a gameplay scene
  if (!registry->gamePlayController)
    registry->gamePlayController = world.find_first<GamePlayController>();
  return registry->gamePlayController.get();
}

LevelSession& GamePlayController::session() const {
  return *LevelSession::Instance(world());
}

GameObjectsContainer& GamePlayController::registry() const {
  return *GameObjectsContainer::Instance(world());
}

GameStateHandler& GamePlayController::state() const {
  return *GameStateHandler::Instance(world());
}

PrefabsContainer& GamePlayController::prefabs() const {
  return *registry().prefabsContainer;
}

int GamePlayController::level_count() const {
  return static_cast<int>(prefabs().Levels.size());
}

bool GamePlayController::free_mode() const {
  return state().get_GameMode() == GameStateHandler::GameMode::FreePlayMode;
}

bool GamePlayController::flying() const {
  return session().currentPlayerType == LevelSession::CurrentPlayerType::FlyingCar;
}

// ---- level start ----

void GamePlayController::on_enable() {
  // The end screens of the previous level froze time and paused audio; a new level starts
  // running and audible whichever way it was reached.
  world().time().set_time_scale(1.f);
  set_game_audio_paused(world(), false);
  build_level_content();
  UpdateEnemyKill();  // the counter reads right before the first frame; start writes it again
}

void GamePlayController::build_level_content() {
  PrefabsContainer& p = prefabs();
  world().instantiate(p.Environment);
  if (free_mode()) {
    world().instantiate(p.FreeModeLevel);
    return;
  }
  int level = state().get_Level();
  if (level >= 1 && level <= level_count()) {
    world().instantiate(p.Levels[static_cast<std::size_t>(level - 1)]);
  } else {
    world().log().error("No content for level " + std::to_string(level));
  }
  ShowObjectiveDialogue();
}

void GamePlayController::start() {
  GameObjectsContainer& r = registry();
  r.gamePlayController = this;
  r.levelController = world().find_first<LevelController>();
  AudioSource* source = game_object().get_component<AudioSource>();
  if (!source) source = &game_object().add_component<AudioSource>();
  // The win and fail sounds start while game audio is being paused; they must still be heard.
  source->ignore_listener_pause = true;
  r.gamePlayActionAudioSource = source;
  input::TouchControlLayer::SetPlayerState(world(), 1);
  wire_player_vehicle();
  UpdateEnemyKill();
}

void GamePlayController::wire_player_vehicle() {
  GameObjectsContainer& r = registry();
  if (CarFollowCamera* camera = ground_follow_camera())
    camera->set_target(r.groundCarRunning.get());
  if (MinimapOverlay* map = minimap()) map->set_target(r.groundCarRunning.get());
}

CarFollowCamera* GamePlayController::ground_follow_camera() const {
  GameObject* camera = registry().groundCarRunningCamera.get();
  return camera ? camera->get_component_in_children<CarFollowCamera>(true) : nullptr;
}

FollowTargetCamera* GamePlayController::flying_follow_camera() const {
  GameObject* camera = registry().flyingCarRunningCamera.get();
  return camera ? camera->get_component_in_children<FollowTargetCamera>(true) : nullptr;
}

MinimapOverlay* GamePlayController::minimap() const {
  GameObject* camera = registry().mapCamera.get();
  return camera ? camera->get_component_in_children<MinimapOverlay>(true) : nullptr;
}

// ---- each frame ----

void GamePlayController::update() {
  debug_reset();
  LevelSession& c = session();
  if (ui::Slider* slider = registry().uI.playerHealthSlider.get())
    slider->set_value(static_cast<float>(c.PlayerHealth));
  if (!c.isLevelFail && !c.isLevelWin) tick_clock(world().time().delta_time());
  update_coin_label();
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

void GamePlayController::tick_clock(float dt) {
  LevelSession& c = session();
  GameStateHandler& s = state();
  c.time += free_mode() ? -dt : dt;
  ClockText text = clock_text(c.time);
  s.minuts = text.minutes;
  s.seconds = text.seconds;
  if (c.time <= 0.f && free_mode()) {
    if (timeUpHandled_) return;
    timeUpHandled_ = true;
    set_shown(registry().uI.hudPanel, false);
    set_shown(registry().uI.groundCarControlsPanel, false);
    start_routine(TimeUpRoutine());
    return;
  }
  if (ui::Text* label = registry().timeText.get()) label->set_text(s.minuts + ":" + s.seconds);
}

void GamePlayController::update_coin_label() {
  // Reading Coins reloads the store, which picks up coins credited elsewhere.
  int coins = state().get_Coins();
  if (ui::Text* label = registry().uI.totalCoins.get()) label->set_text(std::to_string(coins));
}

// ---- objective, time scale, counters ----

void GamePlayController::ShowObjectiveDialogue() {
  PauseTimeScale();
  UIContainer& ui = registry().uI;
  set_shown(ui.objectiveDialoguePanel, true);
  if (ui::Text* label = ui.objectiveText.get()) label->set_text(state().get_ObjectText());
}

void GamePlayController::HideObjectiveDialogue() {
  set_shown(registry().uI.objectiveDialoguePanel, false);
  ResumeTimeScale();
}

void GamePlayController::PauseTimeScale() {
  world().log().info("Pause TimeScale Called");
  world().time().set_time_scale(kPausedTimeScale);
}

void GamePlayController::ResumeTimeScale() {
  world().log().info("Resume TimeScale Called");
  world().time().set_time_scale(1.f);
}

void GamePlayController::DecreaseEnemiesToKill() {
  session().enemiesToKill -= 1;
}

void GamePlayController::UpdateEnemyKill() {
  LevelSession& c = session();
  // Target first, then how many are down: 3/0 at start, 3/1 after the first kill.
  std::string text = std::to_string(c.totalEnemiesTokill) + "/" +
                     std::to_string(c.totalEnemiesTokill - c.enemiesToKill);
  if (ui::Text* label = registry().uI.enemiesToKillText.get()) label->set_text(std::move(text));
}

void GamePlayController::DecreasePointsToReach() {
  session().pointsToReach -= 1;
}

void GamePlayController::reflect(Reflect<GamePlayController>& r) {
  using G = GamePlayController;
  r.field("objectiveText", &G::objectiveText)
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
