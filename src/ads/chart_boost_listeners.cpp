/*
 * Receives Chartboost's callbacks and writes a log line for each one. Enabling subscribes this
 * object to the client, and disabling or destroying it unsubscribes, with subscribed_ keeping the
 * two in step. Interstitial callbacks also drive the audio: display pauses it, and dismiss or
 * close resumes it. The callbacks that ask for permission answer yes, and rewards are logged
 * without being paid out here.
 */
#include "ads/chart_boost_listeners.hpp"

#include <string>

#include "platform/sdk/chartboost/chartboost_client.hpp"
#include "platform/world/audio_system.hpp"

namespace skycar {

namespace {

// Converts the label to std::string so that the callbacks can join it to literals with +.
std::string name(sdk::ChartboostLocation location) {
  return std::string(sdk::to_string(location));
}

std::string name(sdk::ChartboostError error) {
  return std::string(sdk::to_string(error));
}

}  // namespace

// Subscribes at most once. Without a client the flag stays false, so the next enable tries again.
void ChartBoostListeners::on_enable() {
  auto* chartboost = world().find_service<sdk::ChartboostClient>();
  if (!chartboost || subscribed_) return;
  chartboost->add_listener(*this);
  subscribed_ = true;
}

// The flag is cleared even when the client is gone, which leaves the object ready to subscribe to
// a new one on the next enable.
void ChartBoostListeners::on_disable() {
  auto* chartboost = world().find_service<sdk::ChartboostClient>();
  if (chartboost && subscribed_) chartboost->remove_listener(*this);
  subscribed_ = false;
}

// Makes sure the client keeps no reference to a destroyed listener. If on_disable has already run,
// the cleared flag turns this second call into a no-op.
void ChartBoostListeners::on_destroy() {
  on_disable();
}

void ChartBoostListeners::log(const std::string& line) {
  world().log().info(line);
}

// Pauses the audio system instead of changing the master volume, so the volume set elsewhere is
// untouched. Without an audio system it does nothing.
void ChartBoostListeners::set_audio_paused(bool paused) {
  if (auto* audio = world().find_service<AudioSystem>()) audio->set_paused(paused);
}

// The audio is left alone, since it is paused only once an interstitial is displayed.
void ChartBoostListeners::did_fail_to_load_interstitial(sdk::ChartboostLocation location,
                                                        sdk::ChartboostError error) {
  log("didFailToLoadInterstitial: " + name(error) + " at location " + name(location));
}

void ChartBoostListeners::did_dismiss_interstitial(sdk::ChartboostLocation location) {
  log("didDismissInterstitial: " + name(location));
  // Dismiss and close both resume the audio, so either one is enough to end the pause; when both
  // arrive, the second just sets the same state again.
  set_audio_paused(false);
}

void ChartBoostListeners::did_close_interstitial(sdk::ChartboostLocation location) {
  log("didCloseInterstitial: " + name(location));
  set_audio_paused(false);
}

// A click does not resume the audio; that waits for dismiss or close.
void ChartBoostListeners::did_click_interstitial(sdk::ChartboostLocation location) {
  log("didClickInterstitial: " + name(location));
}

void ChartBoostListeners::did_cache_interstitial(sdk::ChartboostLocation location) {
  log("didCacheInterstitial: " + name(location));
}

// Chartboost asks this before showing an ad, and false would hold the ad back. The pause belongs
// in did_display_interstitial, because a yes here does not yet mean that the ad is on screen.
bool ChartBoostListeners::should_display_interstitial(sdk::ChartboostLocation location) {
  log("shouldDisplayInterstitial: " + name(location));
  return true;
}

void ChartBoostListeners::did_display_interstitial(sdk::ChartboostLocation location) {
  log("didDisplayInterstitial: " + name(location));
  set_audio_paused(true);
}

void ChartBoostListeners::did_fail_to_load_more_apps(sdk::ChartboostLocation location,
                                                     sdk::ChartboostError error) {
  log("didFailToLoadMoreApps: " + name(error) + " at location: " + name(location));
}

void ChartBoostListeners::did_dismiss_more_apps(sdk::ChartboostLocation location) {
  log("didDismissMoreApps at location: " + name(location));
}

void ChartBoostListeners::did_close_more_apps(sdk::ChartboostLocation location) {
  log("didCloseMoreApps at location: " + name(location));
}

void ChartBoostListeners::did_click_more_apps(sdk::ChartboostLocation location) {
  log("didClickMoreApps at location: " + name(location));
}

void ChartBoostListeners::did_cache_more_apps(sdk::ChartboostLocation location) {
  log("didCacheMoreApps at location: " + name(location));
}

// Also a permission question, answered with yes. The more-apps page does not pause the audio when
// it is displayed, so its dismiss and close have nothing to undo.
bool ChartBoostListeners::should_display_more_apps(sdk::ChartboostLocation location) {
  log("shouldDisplayMoreApps at location: " + name(location));
  return true;
}

void ChartBoostListeners::did_display_more_apps(sdk::ChartboostLocation location) {
  log("didDisplayMoreApps: " + name(location));
}

void ChartBoostListeners::did_fail_to_record_click(sdk::ChartboostLocation location,
                                                   sdk::ChartboostError error) {
  log("didFailToRecordClick: " + name(error) + " at location: " + name(location));
}

void ChartBoostListeners::did_fail_to_load_rewarded_video(sdk::ChartboostLocation location,
                                                          sdk::ChartboostError error) {
  log("didFailToLoadRewardedVideo: " + name(error) + " at location " + name(location));
}

void ChartBoostListeners::did_dismiss_rewarded_video(sdk::ChartboostLocation location) {
  log("didDismissRewardedVideo: " + name(location));
}

void ChartBoostListeners::did_close_rewarded_video(sdk::ChartboostLocation location) {
  log("didCloseRewardedVideo: " + name(location));
}

void ChartBoostListeners::did_click_rewarded_video(sdk::ChartboostLocation location) {
  log("didClickRewardedVideo: " + name(location));
}

void ChartBoostListeners::did_cache_rewarded_video(sdk::ChartboostLocation location) {
  log("didCacheRewardedVideo: " + name(location));
}

// Lets the video play; the game audio is not paused for rewarded videos, in contrast to
// interstitials.
bool ChartBoostListeners::should_display_rewarded_video(sdk::ChartboostLocation location) {
  log("shouldDisplayRewardedVideo: " + name(location));
  return true;
}

// The reward amount goes only into the log: a reward of 5 gives "reward 5 at location" and the
// place. No game currency or progress changes here.
void ChartBoostListeners::did_complete_rewarded_video(sdk::ChartboostLocation location,
                                                      int reward) {
  log("didCompleteRewardedVideo: reward " + std::to_string(reward) + " at location " +
      name(location));
}

void ChartBoostListeners::did_display_rewarded_video(sdk::ChartboostLocation location) {
  log("didDisplayRewardedVideo: " + name(location));
}

void ChartBoostListeners::did_cache_in_play(sdk::ChartboostLocation location) {
  log("didCacheInPlay called: " + name(location));
}

// In-play failures are logged with the error first and the location second, like the other
// failures.
void ChartBoostListeners::did_fail_to_load_in_play(sdk::ChartboostLocation location,
                                                   sdk::ChartboostError error) {
  log("didFailToLoadInPlay: " + name(error) + " at location: " + name(location));
}

void ChartBoostListeners::did_pause_click_for_confirmation() {
  log("didPauseClickForConfirmation called");
}

}  // namespace skycar
