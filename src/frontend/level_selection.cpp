/*
 * Runs the level-selection panel from the stored unlock count, the level list being 0-based here
 * and level numbers 1-based. On start, the count decides which buttons respond and which overlays
 * show, while the won marks come from the settings store. Picking a level stores mode and level
 * before a delayed scene load. A locked level can instead be requested through a rewarded video:
 * the requested number waits in numToUnlock until the reward arrives, which raises the stored
 * count and opens that button in place.
 */
#include "frontend/level_selection.hpp"

#include <algorithm>

#include "common/visibility.hpp"
#include "frontend/data_handler.hpp"
#include "frontend/menu_click.hpp"
#include "frontend/rewarded_video.hpp"
#include "platform/services/settings_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/notice_panel.hpp"
#include "state/game_state_handler.hpp"
#include "state/level_completion.hpp"

namespace skycar {

void LevelSelection::reflect(Reflect<LevelSelection>& r) {
  r.field("LevelBasedScene", &LevelSelection::LevelBasedScene)
      .field("VideoPosition", &LevelSelection::VideoPosition)
      .field("numToUnlock", &LevelSelection::numToUnlock)
      .field("pleaseWaitSeconds", &LevelSelection::pleaseWaitSeconds)
      .method("btn_back", &LevelSelection::btn_back)
      .method("SelectLevelPress", &LevelSelection::SelectLevelPress)
      .method("LoadScene", &LevelSelection::LoadScene)
      .method("btnLocked", &LevelSelection::btnLocked)
      .method("VideoWatched", &LevelSelection::VideoWatched)
      .method("ShowRewardedAd", &LevelSelection::ShowRewardedAd)
      .method("HandleShowResult", &LevelSelection::HandleShowResult)
      .method("OnSuccessWatchVideo", &LevelSelection::OnSuccessWatchVideo)
      .method("PlaySound", &LevelSelection::PlaySound);
}

void LevelSelection::start() {
  srcBtnClick = add_click_source(*this);
  set_shown(pleaseWaitPannel, false);
  apply_level_locks();
}

// Each list is bounds-checked on its own, so a missing button or overlay doesn't stop the other
// from updating. Locking leaves the button object active and only stops it responding.
void LevelSelection::set_locked(std::size_t index, bool locked) {
  if (index < BtnLevels.size()) {
    if (GameObject* button = BtnLevels[index].get()) {
      if (!locked) button->set_active(true);
      if (auto* b = button->get_component<ui::Button>()) b->interactable = !locked;
    }
  }
  if (index < BtnLocked.size()) set_shown(BtnLocked[index], locked);
}

void LevelSelection::apply_level_locks() {
  int unlocked = GameStateHandler::Instance(world())->get_LevelUnlock();
  for (std::size_t i = 0; i < BtnLevels.size(); ++i) {
    // With 3 levels unlocked, indexes 0 to 2 stay open and index 3 is the first locked.
    bool locked = static_cast<int>(i) > unlocked - 1;
    set_locked(i, locked);
    // Ends as the number of the last open level, 3 in that case; with none open it keeps its
    // earlier value.
    if (!locked) VideoPosition = static_cast<std::int32_t>(i) + 1;
  }
  show_won_levels();
}

void LevelSelection::show_won_levels() {
  const SettingsStore& store = world().service<SettingsStore>();
  for (std::size_t i = 0; i < BtnDone.size(); ++i)
    set_shown(BtnDone[i], level_completed(store, static_cast<int>(i) + 1));
}

void LevelSelection::PlaySound() {
  play_click(srcBtnClick, BtnClickClip);
}

void LevelSelection::btn_back() {
  PlaySound();
  set_shown(GameTypePannel, true);
  set_shown(levelSelectionPannel, false);
}

void LevelSelection::SelectLevelPress(int levelNum) {
  GameStateHandler& state = *GameStateHandler::Instance(world());
  state.set_GameMode(GameStateHandler::GameMode::ChallengeMode);
  PlaySound();
  state.set_Level(levelNum);
  set_shown(pleaseWaitPannel, true);
  invoke("LoadScene", pleaseWaitSeconds);
}

void LevelSelection::LoadScene() {
  world().load_scene(LevelBasedScene);
}

void LevelSelection::btnLocked() {
  if (GameObject* message = MessagePannel.get())
    ui::show_notice_for(*this, *message, kNoticeSeconds);
}

void LevelSelection::VideoWatched(int Num) {
  // Kept in a field because neither reward callback carries a level number; a later request
  // overwrites it.
  numToUnlock = Num;
  ShowRewardedAd();
  world().log().info("Watching Video");
}

// Both networks unlock only once the video has been watched to its end: the video network's
// result says so, AppLovin's reward approval does.
void LevelSelection::ShowRewardedAd() {
  request_rewarded_video(
      *this, [this](sdk::AdShowResult r) { HandleShowResult(r); },
      [this] { OnSuccessWatchVideo(); });
}

void LevelSelection::HandleShowResult(sdk::AdShowResult result) {
  log_rewarded_video_result(world(), result);
  // Skipped and failed videos stop here, before the shared reward or the unlock.
  if (result != sdk::AdShowResult::Finished) return;
  DataHandler::set_adType(world(), kRewardKind);
  DataHandler::RewardedAdWatched(world());
  OnSuccessWatchVideo();
}

void LevelSelection::OnSuccessWatchVideo() {
  GameStateHandler& state = *GameStateHandler::Instance(world());
  // An unlock never takes back levels already open.
  state.set_LevelUnlock(std::max(state.get_LevelUnlock(), numToUnlock));
  // The check keeps 0 from wrapping to a huge index. Only this button changes now: going from 2 to
  // 5 opens index 4, and levels 3 and 4 follow when the locks are next applied.
  if (numToUnlock >= 1) set_locked(static_cast<std::size_t>(numToUnlock - 1), false);
  world().log().info("Watching Video");
}

}  // namespace skycar
