/*
 * Runs the main menu: button methods swap panels, open outside pages and switch the sound, while
 * update() watches the back key and refreshes the coin label. Panels are switched in pairs, one
 * hidden as the other is shown, and the prompts are laid over the menu. Sound goes through the
 * settings store, which CheckSounds reads back to set the buttons and mute the sources. Coins, the
 * rating flag and the connectivity check come from GameStateHandler.
 */
#include "frontend/main_menu_script.hpp"

#include "common/game_audio.hpp"
#include "common/player_notice.hpp"
#include "common/visibility.hpp"
#include "frontend/data_handler.hpp"
#include "frontend/menu_click.hpp"
#include "frontend/rewarded_video.hpp"
#include "platform/input/touch_controls.hpp"
#include "platform/packages/scene_loader.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/config.hpp"
#include "platform/services/settings_store.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/ui/notice_panel.hpp"
#include "platform/world/audio_source.hpp"
#include "state/coin_balance.hpp"
#include "state/game_state_handler.hpp"
#include "state/scene_names.hpp"
#include "state/settings_keys.hpp"

namespace skycar {

void MainMenuScript::reflect(Reflect<MainMenuScript>& r) {
  r.field("mainMenuCar", &MainMenuScript::mainMenuCar)
      .field("MainMenu", &MainMenuScript::MainMenu)
      .field("ItemSelection", &MainMenuScript::ItemSelection)
      .method("btn_Play", &MainMenuScript::btn_Play)
      .method("btn_help", &MainMenuScript::btn_help)
      .method("help_Back", &MainMenuScript::help_Back)
      .method("btnHelp_Robot", &MainMenuScript::btnHelp_Robot)
      .method("btnHelp_Car", &MainMenuScript::btnHelp_Car)
      .method("btnHelp_Fly", &MainMenuScript::btnHelp_Fly)
      .method("btn_Store", &MainMenuScript::btn_Store)
      .method("Store_Back", &MainMenuScript::Store_Back)
      .method("btn_More_Fun", &MainMenuScript::btn_More_Fun)
      .method("get_Free_Games", &MainMenuScript::get_Free_Games)
      .method("btn_Rate_Us", &MainMenuScript::btn_Rate_Us)
      .method("btn_rate_yes", &MainMenuScript::btn_rate_yes)
      .method("btn_rate_no", &MainMenuScript::btn_rate_no)
      .method("btn_Exit", &MainMenuScript::btn_Exit)
      .method("btn_Exit_Yes", &MainMenuScript::btn_Exit_Yes)
      .method("btn_Exit_No", &MainMenuScript::btn_Exit_No)
      .method("SoundsOn", &MainMenuScript::SoundsOn)
      .method("SoundsOff", &MainMenuScript::SoundsOff)
      .method("CheckSounds", &MainMenuScript::CheckSounds)
      .method("PauseTimeScale", &MainMenuScript::PauseTimeScale)
      .method("ResumeTimeScale", &MainMenuScript::ResumeTimeScale)
      .method("AddCoins", &MainMenuScript::AddCoins)
      .method("ClearAllData", &MainMenuScript::ClearAllData)
      .method("ShowRewardedAd", &MainMenuScript::ShowRewardedAd)
      .method("HandleShowResult", &MainMenuScript::HandleShowResult)
      .method("HelpScreen", &MainMenuScript::HelpScreen);
}

GameStateHandler& MainMenuScript::state() const {
  return *GameStateHandler::Instance(world());
}

void MainMenuScript::awake() {
  // The environment is optional; a menu without a template simply gets no scenery.
  if (environment) world().instantiate(environment);
}

void MainMenuScript::start() {
  // Audio and, at the end, the time scale are put back to running, so a pause left by an earlier
  // scene doesn't carry over into the menu.
  set_game_audio_paused(world(), false);
  srcBtnClick = add_click_source(*this);
  show_help_page(Help_Robo);
  // Sound counts as on until the player has stored a choice. This only marks the switch; muting
  // the sources is left to CheckSounds.
  int sound = world().service<SettingsStore>().get_int(settings_key::kSound, 1);
  select(soundOnButton, sound == 1);
  select(soundOffButton, sound == 0);
  update_coins();
  ResumeTimeScale();
}

void MainMenuScript::update() {
  handle_back_key();
  update_coins();
}

void MainMenuScript::update_coins() {
  if (ui::Text* label = TotalCoins.get()) label->set_text(std::to_string(state().get_Coins()));
}

void MainMenuScript::handle_back_key() {
  auto* touch = world().find_service<input::TouchControls>();
  // Without touch controls there is no back key to read, and the menu works by its buttons alone.
  if (!touch || !touch->get_key_down("Escape")) return;
  // The key acts only while the menu itself is visible, so pressing it on the help or store panel
  // opens no prompt over them.
  if (!MainMenu || !MainMenu->active_in_hierarchy()) return;
  world().log().info("Escape");
  // Only a recorded rating skips the rate prompt.
  set_shown(state().get_RateUs() == 1 ? exit_Panel : rate_Us_Panel, true);
}

void MainMenuScript::click() {
  play_click(srcBtnClick, BtnClickClip);
}

// ---- panels ----

void MainMenuScript::btn_Play() {
  click();
  set_shown(MainMenu, false);
  set_shown(ItemSelection, true);
  // The menu's car is a separate object from the panel and has to be hidden too; the selection
  // panel's own way back shows it again.
  set_shown(mainMenuCar, false);
}

void MainMenuScript::btn_help() {
  click();
  set_shown(MainMenu, false);
  set_shown(helpScreenPanel, true);
}

void MainMenuScript::help_Back() {
  click();
  show_help_page(Help_Robo);  // the help screen always reopens on the robot page
  set_shown(MainMenu, true);
  set_shown(helpScreenPanel, false);
}

void MainMenuScript::show_help_page(const Ref<GameObject>& page) {
  // Setting every page on each call leaves just the requested one visible, whichever was open
  // before. The help panel itself is not opened here.
  for (const Ref<GameObject>* p : {&Help_Robo, &Help_Car, &Help_Fly}) set_shown(*p, *p == page);
  select(helpRobotTab, page == Help_Robo);
  select(helpCarTab, page == Help_Car);
  select(helpFlyTab, page == Help_Fly);
}

void MainMenuScript::select(const Ref<ui::Button>& button, bool selected) {
  // Only the highlight flag changes; no click handler runs, so this can be used to mirror state. A
  // missing button is skipped.
  if (ui::Button* b = button.get()) b->selected = selected;
}

void MainMenuScript::btnHelp_Robot() {
  show_help_page(Help_Robo);
}

void MainMenuScript::btnHelp_Car() {
  show_help_page(Help_Car);
}

void MainMenuScript::btnHelp_Fly() {
  show_help_page(Help_Fly);
}

void MainMenuScript::btn_Store() {
  click();
  set_shown(MainMenu, false);
  set_shown(StorePanel, true);
}

void MainMenuScript::Store_Back() {
  click();
  set_shown(MainMenu, true);
  set_shown(StorePanel, false);
}

// ---- outside the game ----

void MainMenuScript::show_no_internet() {
  // The notice removes itself after kNoticeSeconds, so no close handler is needed.
  if (GameObject* notice = NoInternetConnect.get())
    ui::show_notice_for(*this, *notice, kNoticeSeconds);
}

void MainMenuScript::open_store_page() {
  App* app = world().find_service<App>();
  UrlOpener* opener = world().find_service<UrlOpener>();
  // The checks run left to right, so the identifier is read only once the app is known to exist. A
  // missing service and a refused page both end in the same message.
  if (!app || !opener || !opener->open("market://details?id=" + app->package_identifier()))
    tell_player(*this, "Could not open the store page");
}

void MainMenuScript::btn_More_Fun() {
  // Connectivity is tested first so that an offline player gets the no-internet notice rather than
  // the message for a page that failed to open.
  if (state().CheckInternetConnectivity()) {
    auto* config = world().find_service<Config>();
    UrlOpener* opener = world().find_service<UrlOpener>();
    if (!config || !opener || !opener->open(config->text("developer_page")))
      tell_player(*this, "Could not open the games page");
  } else {
    show_no_internet();
  }
  // Placed after both branches, so the button clicks whether or not the page opened.
  click();
}

void MainMenuScript::get_Free_Games() {
  btn_More_Fun();
}

void MainMenuScript::btn_Rate_Us() {
  // Same split as btn_More_Fun: the notice covers being offline, while open_store_page reports its
  // own failure.
  if (state().CheckInternetConnectivity()) {
    world().log().info("In Rate Us");
    open_store_page();
  } else {
    show_no_internet();
  }
  click();
}

void MainMenuScript::btn_rate_yes() {
  click();
  // No connectivity check here: a failed open is reported by open_store_page, and the prompt
  // closes either way.
  open_store_page();
  world().log().info("In Rate Us");
  set_shown(rate_Us_Panel, false);
}

void MainMenuScript::btn_rate_no() {
  click();
  set_shown(rate_Us_Panel, false);
}

void MainMenuScript::btn_Exit() {
  click();
  set_shown(exit_Panel, true);
}

void MainMenuScript::btn_Exit_Yes() {
  click();
  world().log().info("Exit");
  // Without an App service the press only clicks and logs, and the prompt stays open.
  if (App* app = world().find_service<App>()) app->quit();
}

void MainMenuScript::btn_Exit_No() {
  click();
  set_shown(exit_Panel, false);
}

// ---- sound switch ----

void MainMenuScript::SoundsOn() {
  // Stored before CheckSounds runs, because that method takes the value from the store and not
  // from a parameter.
  world().service<SettingsStore>().set_int(settings_key::kSound, 1);
  CheckSounds();
}

void MainMenuScript::SoundsOff() {
  world().service<SettingsStore>().set_int(settings_key::kSound, 0);
  CheckSounds();
}

void MainMenuScript::CheckSounds() {
  // The list is rebuilt on each call, so sources added since the last switch are muted too and old
  // entries don't pile up.
  allSounds.clear();
  for (AudioSource* source : world().find_all<AudioSource>()) allSounds.emplace_back(source);
  int sound = world().service<SettingsStore>().get_int(settings_key::kSound, 1);
  select(soundOnButton, sound == 1);
  select(soundOffButton, sound == 0);
  // A stored value other than 0 or 1 leaves both buttons unselected and each source's mute state
  // as it was.
  if (sound != 0 && sound != 1) return;
  for (const Ref<AudioSource>& source : allSounds)
    if (source) source->mute = sound == 0;
}

// ---- time scale ----

void MainMenuScript::PauseTimeScale() {
  world().log().info("Pause TimeScale Called");
  // Close to a stop but not zero: ten real seconds advance scaled time by 0.001 seconds.
  world().time().set_time_scale(kPausedTimeScale);
}

void MainMenuScript::ResumeTimeScale() {
  world().log().info("Resume TimeScale Called");
  world().time().set_time_scale(1.f);
}

// ---- developer tools ----

bool MainMenuScript::developer_mode(std::string_view operation) const {
  auto* config = world().find_service<Config>();
  // Both a missing config and an unset flag count as a refusal, which is logged with the
  // operation's name.
  if (config && config->flag("developer_mode")) return true;
  world().log().warning(std::string(operation) + " is only available in developer mode");
  return false;
}

void MainMenuScript::AddCoins() {
  // The check comes before any state is touched, so a refused call leaves the balance alone.
  if (!developer_mode("AddCoins")) return;
  GameStateHandler& s = state();
  s.set_Coins(add_coins(s.get_Coins(), kDeveloperCoins));
}

void MainMenuScript::ClearAllData() {
  if (!developer_mode("ClearAllData")) return;
  // Through the store object, so that its cached copy goes back to the defaults too.
  state().Reset();
  // Going back to the splash scene replaces this menu, so nothing on screen keeps showing values
  // from before the reset.
  SceneLoader::of(world()).load(world(), SceneNames::of(world()).splash);
}

// ---- rewarded video ----

void MainMenuScript::ShowRewardedAd() {
  // No AppLovin callback is passed: this screen has no grant of its own, so either network's
  // reward ends at DataHandler.
  request_rewarded_video(*this, [this](sdk::AdShowResult r) { HandleShowResult(r); });
}

void MainMenuScript::HandleShowResult(sdk::AdShowResult result) {
  log_rewarded_video_result(world(), result);
  // Skipped and failed videos are only logged.
  if (result == sdk::AdShowResult::Finished) DataHandler::RewardedAdWatched(world());
}

}  // namespace skycar
