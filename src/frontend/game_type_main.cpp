/*
 * Handles the game-type panel by showing and hiding linked objects and storing the chosen mode.
 * The saved FreeModeVideo flag decides which free-mode button appears. Both callbacks of a video
 * request can end in FreeModeVideoSuccess, which sets fixed values, so running it twice leaves the
 * same state as once.
 */
#include "frontend/game_type_main.hpp"

#include "common/visibility.hpp"
#include "frontend/data_handler.hpp"
#include "frontend/rewarded_video.hpp"
#include "state/game_state_handler.hpp"

namespace skycar {

void GameTypeMain::reflect(Reflect<GameTypeMain>& r) {
  r.field("FreeModeScene", &GameTypeMain::FreeModeScene)
      .method("BtnBack", &GameTypeMain::BtnBack)
      .method("BtnFreeMode", &GameTypeMain::BtnFreeMode)
      .method("BtnChallengeMode", &GameTypeMain::BtnChallengeMode)
      .method("BtnFreeModeVideo", &GameTypeMain::BtnFreeModeVideo)
      .method("ShowRewardedAd", &GameTypeMain::ShowRewardedAd)
      .method("HandleShowResult", &GameTypeMain::HandleShowResult)
      .method("FreeModeActive", &GameTypeMain::FreeModeActive)
      .method("FreeModeVideoSuccess", &GameTypeMain::FreeModeVideoSuccess);
}

void GameTypeMain::on_enable() {
  // Only the value 1 counts as earned; any other shows the video button.
  bool earned = GameStateHandler::Instance(world())->get_FreeModeVideo() == 1;
  set_shown(btnFreeMode, earned);
  set_shown(btnFreeModeVideo, !earned);
}

void GameTypeMain::BtnBack() {
  set_shown(ItemSelectionPanel, true);
  set_shown(GameTypePanel, false);
}

void GameTypeMain::BtnFreeMode() {
  // The mode is stored before the load is requested, so the new scene can read it.
  GameStateHandler::Instance(world())->set_GameMode(GameStateHandler::GameMode::FreePlayMode);
  set_shown(PleasewaitPanel, true);
  world().load_scene(FreeModeScene);
}

void GameTypeMain::BtnChallengeMode() {
  GameStateHandler::Instance(world())->set_GameMode(GameStateHandler::GameMode::ChallengeMode);
  set_shown(LeveSelectionPanel, true);
  set_shown(GameTypePanel, false);
}

void GameTypeMain::BtnFreeModeVideo() {
  ShowRewardedAd();
}

void GameTypeMain::ShowRewardedAd() {
  request_rewarded_video(
      *this, [this](sdk::AdShowResult r) { HandleShowResult(r); },
      [this] { FreeModeVideoSuccess(); });
}

void GameTypeMain::HandleShowResult(sdk::AdShowResult result) {
  log_rewarded_video_result(world(), result);
  // Any other outcome is only logged: the flag and the buttons stay as they were.
  if (result != sdk::AdShowResult::Finished) return;
  DataHandler::set_adType(world(), kRewardKind);
  DataHandler::RewardedAdWatched(world());
  FreeModeVideoSuccess();
}

// Swaps the buttons without saving the flag, so the next on_enable decides again from the stored
// value.
void GameTypeMain::FreeModeActive() {
  set_shown(btnFreeMode, true);
  set_shown(btnFreeModeVideo, false);
}

void GameTypeMain::FreeModeVideoSuccess() {
  // Saved as well as shown, because on_enable reads this flag each time the panel opens.
  GameStateHandler::Instance(world())->set_FreeModeVideo(1);
  set_shown(btnFreeMode, true);
  set_shown(btnFreeModeVideo, false);
  world().log().info("Video Watched");
}

}  // namespace skycar
