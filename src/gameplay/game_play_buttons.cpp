// The in-level buttons of the gameplay controller: weapons, pause, scene switches, the rate
// prompt, the skip reward and the gameplay sounds.
#include <string>

#include "common/game_audio.hpp"
#include "common/player_notice.hpp"
#include "common/visibility.hpp"
#include "gameplay/game_play_controller.hpp"
#include "platform/packages/weapons/weapon_controller.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/settings_store.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/world/audio_source.hpp"
#include "state/game_objects_container.hpp"
#include "state/game_state_handler.hpp"
#include "state/level_session.hpp"
#include "state/prefabs_container.hpp"
#include "state/scene_names.hpp"

namespace skycar {

// ---- weapon selection ----

GameObject* GamePlayController::current_vehicle() const {
  GameObjectsContainer& r = registry();
  return flying() ? r.flyingCarRunning.get() : r.groundCarRunning.get();
}

Ref<GameObject> GamePlayController::current_controls_panel() const {
  UIContainer& ui = registry().uI;
  return flying() ? ui.flyingCarControlsPanel : ui.groundCarControlsPanel;
}

void GamePlayController::set_current_weapon(int (*choose)(int current)) {
  GameObject* vehicle = current_vehicle();
  auto* weapons = vehicle ? vehicle->get_component_in_children<WeaponController>() : nullptr;
  if (weapons) weapons->CurrentWeapon = choose(weapons->CurrentWeapon);
}

void GamePlayController::MissileFire() {
  set_current_weapon([](int current) { return current == 1 ? 0 : current; });
}

void GamePlayController::GunFire() {
  set_current_weapon([](int current) { return current == 1 ? 0 : current; });
}

void GamePlayController::switchWeapons() {
  set_current_weapon([](int current) { return current == 1 ? 0 : 1; });
}

// ---- pause ----

void GamePlayController::btn_pause() {
  session().isLevelPause = true;
  set_game_audio_paused(world(), true);
  PauseTimeScale();
  UIContainer& ui = registry().uI;
  set_shown(ui.pausePanel, true);
  set_shown(ui.hudPanel, false);
  set_shown(current_controls_panel(), false);
  if (flying()) world().log().info("Transformar Camera Enabled Here");
}

void GamePlayController::btn_resume() {
  session().isLevelPause = false;
  set_game_audio_paused(world(), false);
  world().log().info("Transformar Camera disabled Here");
  UIContainer& ui = registry().uI;
  set_shown(ui.pausePanel, false);
  set_shown(ui.hudPanel, true);
  set_shown(current_controls_panel(), true);
  ResumeTimeScale();
}

// ---- scene switches ----

void GamePlayController::restart_scene() {
  world().load_scene(world().active_scene());
}

void GamePlayController::btn_Next() {
  restart_scene();
}

void GamePlayController::btn_Replay() {
  restart_scene();
}

void GamePlayController::btn_MainMenu() {
  world().load_scene(SceneNames::of(world()).main_menu);
}

// ---- rate prompt ----

void GamePlayController::show_won_panel() {
  UIContainer& ui = registry().uI;
  set_shown(ui.rateUsPanel, false);
  set_shown(ui.levelCompletePanel, true);
}

void GamePlayController::btn_Rate() {
  show_won_panel();
  App* app = world().find_service<App>();
  UrlOpener* opener = world().find_service<UrlOpener>();
  if (!app || !opener || !opener->open("market://details?id=" + app->package_identifier()))
    tell_player(*this, "Could not open the store page");
}

void GamePlayController::btnRateLatter() {
  show_won_panel();
}

// ---- skip reward ----

void GamePlayController::advance_level() {
  GameStateHandler& s = state();
  SettingsBatch unlock(world().service<SettingsStore>());  // both numbers move, or neither
  if (s.get_Level() == s.get_LevelUnlock() && s.get_LevelUnlock() < level_count())
    s.set_LevelUnlock(s.get_LevelUnlock() + 1);
  s.set_Level(s.get_Level() + 1);
}

void GamePlayController::SuccessSkipVideo() {
  advance_level();
  restart_scene();
}

void GamePlayController::HandleShowResult(sdk::AdShowResult result) {
  switch (result) {
    case sdk::AdShowResult::Failed:
      world().log().error("The ad failed to be shown.");
      break;
    case sdk::AdShowResult::Skipped:
      world().log().info("The ad was skipped before reaching the end.");
      break;
    case sdk::AdShowResult::Finished:
      world().log().info("The ad was successfully shown.");
      SuccessSkipVideo();
      break;
  }
}

// ---- sounds ----

void GamePlayController::play_clip(const std::vector<AudioClipPtr>& clips, int index) {
  AudioSource* source = registry().gamePlayActionAudioSource.get();
  if (!source || index < 0 || index >= static_cast<int>(clips.size())) return;
  // One source for all of them: a new sound cuts off the one playing.
  source->clip = clips[static_cast<std::size_t>(index)];
  source->play();
}

void GamePlayController::PlaySound(int Index) {
  play_clip(prefabs().BtnClickClips, Index);
}

void GamePlayController::PlayWinSound(int Index) {
  play_clip(prefabs().levelWinClips, Index);
}

void GamePlayController::PlayFailSound(int Index) {
  play_clip(prefabs().levelFailClips, Index);
}

}  // namespace skycar
