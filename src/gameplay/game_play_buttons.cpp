/*
 * Carries out the in-level button presses; those that touch the level first look up its LevelScope
 * and leave it unchanged when there is none. Pausing and resuming move the same session flag,
 * audio, time scale and panels in opposite directions, while replay, next and skip end in a reload
 * of the active scene. That reload builds the level from the stored level number, so a change of
 * level has to be stored before it. GamePlayController forwards its own reflected names to these
 * methods.
 */
#include "gameplay/game_play_buttons.hpp"

#include <string>

#include "common/game_audio.hpp"
#include "common/player_notice.hpp"
#include "common/visibility.hpp"
#include "platform/packages/weapons/weapon_controller.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/url_opener.hpp"
#include "state/game_objects_container.hpp"
#include "state/level_session.hpp"
#include "state/prefabs_container.hpp"
#include "state/scene_names.hpp"

namespace skycar {

std::optional<LevelScope> GamePlayButtons::scope() {
  return lookup_.find(world(), kClassName);
}

// ---- weapon selection ----

void GamePlayButtons::set_current_weapon(int (*choose)(int current)) {
  std::optional<LevelScope> s = scope();
  GameObject* vehicle = s ? s->current_vehicle() : nullptr;
  // A missing level, vehicle or weapon controller leaves the selection as it is. The controller is
  // sought below the current vehicle, so the choice lands on the one in use.
  auto* weapons = vehicle ? vehicle->get_component_in_children<WeaponController>() : nullptr;
  if (weapons) weapons->CurrentWeapon = choose(weapons->CurrentWeapon);
}

void GamePlayButtons::MissileFire() {
  set_current_weapon([](int current) { return current == 1 ? 0 : current; });
}

void GamePlayButtons::GunFire() {
  set_current_weapon([](int current) { return current == 1 ? 0 : current; });
}

void GamePlayButtons::switchWeapons() {
  // Toggles between 0 and 1: 1 goes to 0, and any other index, 2 included, goes to 1.
  set_current_weapon([](int current) { return current == 1 ? 0 : 1; });
}

// ---- pause ----

void GamePlayButtons::btn_pause() {
  std::optional<LevelScope> s = scope();
  if (!s) return;
  // Each state set from here on has its reverse in btn_resume, so an addition here needs one there
  // too.
  s->session.isLevelPause = true;
  set_game_audio_paused(world(), true);
  pause_time_scale(world());
  UIContainer& ui = s->registry.uI;
  set_shown(ui.pausePanel, true);
  set_shown(ui.hudPanel, false);
  set_shown(s->current_controls_panel(), false);
  if (s->flying()) world().log().info("Transformar Camera Enabled Here");
}

void GamePlayButtons::pause_by_game() {
  std::optional<LevelScope> s = scope();
  if (!s) return;
  // Switched off while its panel is hidden, so that showing the panel does not wake it.
  if (Component* ad = s->registry.uI.pauseAdPlacement.get()) ad->set_enabled(false);
  // The rest is the same as the player's own pause, so btn_resume ends both kinds.
  btn_pause();
}

void GamePlayButtons::btn_resume() {
  std::optional<LevelScope> s = scope();
  if (!s) return;
  s->session.isLevelPause = false;
  set_game_audio_paused(world(), false);
  world().log().info("Transformar Camera disabled Here");
  UIContainer& ui = s->registry.uI;
  set_shown(ui.pausePanel, false);
  // Back on for the next pause, now that the panel is hidden.
  if (Component* ad = ui.pauseAdPlacement.get()) ad->set_enabled(true);
  set_shown(ui.hudPanel, true);
  set_shown(s->current_controls_panel(), true);
  resume_time_scale(world());
}

// ---- scene switches ----

void GamePlayButtons::restart_scene() {
  world().load_scene(world().active_scene());
}

void GamePlayButtons::btn_Next() {
  // Does not raise the level itself: the reload builds whichever level number is stored by then.
  restart_scene();
}

void GamePlayButtons::btn_Replay() {
  restart_scene();
}

void GamePlayButtons::btn_MainMenu() {
  world().load_scene(SceneNames::of(world()).main_menu);
}

// ---- rate prompt ----

void GamePlayButtons::show_won_panel() {
  std::optional<LevelScope> s = scope();
  if (!s) return;
  set_shown(s->registry.uI.rateUsPanel, false);
  set_shown(s->registry.uI.levelCompletePanel, true);
}

void GamePlayButtons::btn_Rate() {
  // The panels change first, so the player is on the win panel whether or not the store page
  // opens.
  show_won_panel();
  App* app = world().find_service<App>();
  UrlOpener* opener = world().find_service<UrlOpener>();
  if (!app || !opener || !opener->open("market://details?id=" + app->package_identifier()))
    tell_player(*this, "Could not open the store page");
}

void GamePlayButtons::btnRateLatter() {
  show_won_panel();
}

// ---- skip reward ----

void GamePlayButtons::SuccessSkipVideo() {
  std::optional<LevelScope> s = scope();
  if (!s) return;
  // Must precede the reload, which reads the stored level to choose the content.
  s->advance_level();
  restart_scene();
}

void GamePlayButtons::HandleShowResult(sdk::AdShowResult result) {
  switch (result) {
    case sdk::AdShowResult::Failed:
      world().log().error("The ad failed to be shown.");
      break;
    case sdk::AdShowResult::Skipped:
      world().log().info("The ad was skipped before reaching the end.");
      break;
    case sdk::AdShowResult::Finished:
      world().log().info("The ad was successfully shown.");
      // Only a video watched to the end pays for the skip; the other two results just leave a log
      // line.
      SuccessSkipVideo();
      break;
  }
}

// ---- sounds ----

void GamePlayButtons::PlaySound(int Index) {
  // Without a level scope there are no clip lists to pick from, and the sound is dropped silently.
  if (std::optional<LevelScope> s = scope()) s->play_clip(s->prefabs.BtnClickClips, Index);
}

void GamePlayButtons::PlayWinSound(int Index) {
  if (std::optional<LevelScope> s = scope()) s->play_clip(s->prefabs.levelWinClips, Index);
}

void GamePlayButtons::PlayFailSound(int Index) {
  if (std::optional<LevelScope> s = scope()) s->play_clip(s->prefabs.levelFailClips, Index);
}

void GamePlayButtons::reflect(Reflect<GamePlayButtons>& r) {
  using B = GamePlayButtons;
  // Callers by name use these strings, so a renamed method must keep its old text here. An
  // operation also wanted under GamePlayController's name needs a forward entry in that class's
  // table.
  r.method("MissileFire", &B::MissileFire)
      .method("GunFire", &B::GunFire)
      .method("switchWeapons", &B::switchWeapons)
      .method("btn_pause", &B::btn_pause)
      .method("pause_by_game", &B::pause_by_game)
      .method("btn_resume", &B::btn_resume)
      .method("btn_Next", &B::btn_Next)
      .method("btn_Replay", &B::btn_Replay)
      .method("btn_MainMenu", &B::btn_MainMenu)
      .method("btn_Rate", &B::btn_Rate)
      .method("btnRateLatter", &B::btnRateLatter)
      .method("SuccessSkipVideo", &B::SuccessSkipVideo)
      .method("HandleShowResult", &B::HandleShowResult)
      .method("PlaySound", &B::PlaySound)
      .method("PlayWinSound", &B::PlayWinSound)
      .method("PlayFailSound", &B::PlayFailSound);
}

}  // namespace skycar
