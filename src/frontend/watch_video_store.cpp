/*
 * Runs the coin store panel, where finished rewarded videos fill a slot and a full slot pays
 * coins. WatchVideoBtnClicked notes the slot in the shared RewardStoreFlags and requests a video,
 * HandleShowResult passes a finished one to DataHandler, and WatchVideoSuccess counts it for the
 * slot it is given. Progress and coins live in the GameData profile, and their labels are written
 * from there rather than from copies kept here.
 */
#include "frontend/watch_video_store.hpp"

#include "common/player_notice.hpp"
#include "common/visibility.hpp"
#include "frontend/data_handler.hpp"
#include "frontend/rewarded_video.hpp"
#include "frontend/sound_manager.hpp"
#include "platform/services/network_status.hpp"
#include "platform/services/settings_store.hpp"
#include "state/game_data.hpp"
#include "state/reward_store_flags.hpp"

namespace skycar {

namespace {

GameData& profile(World& world) {
  return *GameData::Instance(world);
}

void set_label(const std::vector<Ref<ui::Text>>& labels, std::size_t k, const std::string& text) {
  // A label list may be shorter than the slot lists or hold empty entries; both cases are skipped.
  if (k < labels.size() && labels[k]) labels[k]->set_text(text);
}

}  // namespace

void WatchVideoStore::reflect(Reflect<WatchVideoStore>& r) {
  r.method("BtnClick", &WatchVideoStore::BtnClick)
      .method("WatchVideoBtnClicked", &WatchVideoStore::WatchVideoBtnClicked)
      .method("ShowRewardedAd", &WatchVideoStore::ShowRewardedAd)
      .method("HandleShowResult", &WatchVideoStore::HandleShowResult)
      .method("WatchVideoSuccess", &WatchVideoStore::WatchVideoSuccess)
      .method("UpdateWatchedVideosCountText", &WatchVideoStore::UpdateWatchedVideosCountText)
      .method("UpdateTotalWatchedVideosCountText",
              &WatchVideoStore::UpdateTotalWatchedVideosCountText);
}

void WatchVideoStore::start() {
  UpdateWatchedVideosCountText();
  update_money();
  UpdateTotalWatchedVideosCountText();
  for (std::size_t k = 0; k < watchVideoReward.size(); ++k)
    set_label(rewardTextWatchVideo, k, "Coins : " + std::to_string(watchVideoReward[k]));
  soundmanager = world().find_first<SoundManager>();
}

void WatchVideoStore::update() {
  update_money();
}

void WatchVideoStore::update_money() {
  if (money) money->set_text(std::to_string(profile(world()).GetCoins()));
}

void WatchVideoStore::sound() {
  if (soundmanager) soundmanager->btnClickSound();
}

void WatchVideoStore::BtnClick(const std::string& name) {
  RewardStoreFlags& flags = RewardStoreFlags::of(world());
  if (name == "BtnWatchVideoPannel") {
    world().time().set_time_scale(0.f);
    flags.isPause = true;
    set_shown(videoStore, true);
    set_shown(mainPannel, false);
    sound();
    update_money();
  } else if (name == "btnCancel") {
    // Closing reverts the flag, the time scale and both panels set on opening; leaving one out
    // would keep the game frozen, flagged as paused or on the wrong panel.
    flags.isPause = false;
    world().time().set_time_scale(1.f);
    set_shown(videoStore, false);
    set_shown(mainPannel, true);
    sound();
  } else if (name == "btnErrorOk") {
    set_shown(erroPanel, false);
    sound();
  }
}

void WatchVideoStore::WatchVideoBtnClicked(int k) {
  if (online(world())) {
    // The slot is stored before the request because the result callback carries only the outcome,
    // not the slot.
    RewardStoreFlags::of(world()).watchVideo = k;
    ShowRewardedAd();
  } else {
    set_shown(erroPanel, true);
  }
  sound();
}

// AppLovin's reward reaches the slot through DataHandler.RewardedAdWatched by itself.
void WatchVideoStore::ShowRewardedAd() {
  auto network =
      request_rewarded_video(*this, [this](sdk::AdShowResult r) { HandleShowResult(r); });
  if (network == RewardedVideoNetwork::None) tell_player(*this, "No video available right now");
}

void WatchVideoStore::HandleShowResult(sdk::AdShowResult result) {
  // A skipped or failed video earns nothing here and is only logged.
  if (result == sdk::AdShowResult::Finished) DataHandler::RewardedAdWatched(world());
  log_rewarded_video_result(world(), result);
}

bool WatchVideoStore::has_slot(int k) const {
  // Both lists must cover k, since the payout reads both: with 4 targets and 3 rewards, slot 3 is
  // refused.
  return k >= 0 && k < static_cast<int>(numberOfvideo.size()) &&
         k < static_cast<int>(watchVideoReward.size());
}

void WatchVideoStore::WatchVideoSuccess(int k) {
  if (!has_slot(k)) {
    world().log().error("The coin store has no slot " + std::to_string(k));
    return;
  }
  GameData& data = profile(world());
  auto slot = static_cast<std::size_t>(k);
  int progress = data.GetWatchedVideo(k) + 1;
  data.SetWatchedVideo(k, progress);
  // With a target of 3 and 2 stored, this video makes 3, pays the reward and resets the slot to 0;
  // with 1 stored it only saves 2. Testing with >= still pays when the stored count is already
  // past the target.
  if (progress >= numberOfvideo[slot]) {
    DataHandler::CoinsAddition(world(), watchVideoReward[slot]);
    data.SetWatchedVideo(k, 0);
  }
  // Read back from the profile, so a slot just paid shows 0 and not the count it reached.
  set_label(watchedVideosCountText, slot, std::to_string(data.GetWatchedVideo(k)));
  update_money();
  // A watched video is paid for; keep it even if the game is killed before the next save.
  world().service<SettingsStore>().flush();
}

void WatchVideoStore::UpdateWatchedVideosCountText() {
  GameData& data = profile(world());
  for (std::size_t k = 0; k < watchedVideosCountText.size(); ++k)
    set_label(watchedVideosCountText, k, std::to_string(data.GetWatchedVideo(static_cast<int>(k))));
}

void WatchVideoStore::UpdateTotalWatchedVideosCountText() {
  for (std::size_t k = 0; k < TotalWatchVideoText.size() && k < numberOfvideo.size(); ++k)
    set_label(TotalWatchVideoText, k, std::to_string(numberOfvideo[k]));
}

}  // namespace skycar
