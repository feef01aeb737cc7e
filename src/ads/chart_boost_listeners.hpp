/*
 * Declares one object that is both a scene behaviour and a Chartboost listener. The engine's
 * enable, disable and destroy calls decide when it is subscribed, and the client then calls the
 * did_ and should_ overrides. The overrides share two private helpers, one for the log and one for
 * the audio.
 */
#pragma once

#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/sdk/chartboost/chartboost_listener.hpp"

namespace skycar {

// Logs Chartboost's events while enabled, and holds the game audio while a Chartboost
// interstitial is on screen.
class ChartBoostListeners : public Behaviour<ChartBoostListeners>, public sdk::ChartboostListener {
 public:
  static constexpr std::string_view kClassName = "ChartBoostListeners";

  void on_enable() override;
  // Also called by on_destroy, so it has to stay harmless when run twice in a row.
  void on_disable() override;
  void on_destroy() override;

  void did_fail_to_load_interstitial(sdk::ChartboostLocation location,
                                     sdk::ChartboostError error) override;
  // Resumes the audio, as does the close callback below; did_display_interstitial is the one that
  // pauses it.
  void did_dismiss_interstitial(sdk::ChartboostLocation location) override;
  void did_close_interstitial(sdk::ChartboostLocation location) override;
  void did_click_interstitial(sdk::ChartboostLocation location) override;
  void did_cache_interstitial(sdk::ChartboostLocation location) override;
  // Returns true, as do the more-apps and rewarded-video versions, so this listener holds no ad
  // back.
  bool should_display_interstitial(sdk::ChartboostLocation location) override;
  void did_display_interstitial(sdk::ChartboostLocation location) override;

  void did_fail_to_load_more_apps(sdk::ChartboostLocation location,
                                  sdk::ChartboostError error) override;
  void did_dismiss_more_apps(sdk::ChartboostLocation location) override;
  void did_close_more_apps(sdk::ChartboostLocation location) override;
  void did_click_more_apps(sdk::ChartboostLocation location) override;
  void did_cache_more_apps(sdk::ChartboostLocation location) override;
  bool should_display_more_apps(sdk::ChartboostLocation location) override;
  void did_display_more_apps(sdk::ChartboostLocation location) override;
  void did_fail_to_record_click(sdk::ChartboostLocation location,
                                sdk::ChartboostError error) override;

  void did_fail_to_load_rewarded_video(sdk::ChartboostLocation location,
                                       sdk::ChartboostError error) override;
  void did_dismiss_rewarded_video(sdk::ChartboostLocation location) override;
  void did_close_rewarded_video(sdk::ChartboostLocation location) override;
  void did_click_rewarded_video(sdk::ChartboostLocation location) override;
  void did_cache_rewarded_video(sdk::ChartboostLocation location) override;
  bool should_display_rewarded_video(sdk::ChartboostLocation location) override;
  // Reports the amount to the log only; a payout would have to be added here.
  void did_complete_rewarded_video(sdk::ChartboostLocation location, int reward) override;
  void did_display_rewarded_video(sdk::ChartboostLocation location) override;

  void did_cache_in_play(sdk::ChartboostLocation location) override;
  void did_fail_to_load_in_play(sdk::ChartboostLocation location,
                                sdk::ChartboostError error) override;
  void did_pause_click_for_confirmation() override;

 private:
  void log(const std::string& line);
  // Sets the state outright and keeps no count, so one resume ends the pause however many displays
  // came before it.
  void set_audio_paused(bool paused);
  // True between a successful add_listener and the matching removal; it guards against adding this
  // object twice.
  bool subscribed_ = false;
};

}  // namespace skycar
