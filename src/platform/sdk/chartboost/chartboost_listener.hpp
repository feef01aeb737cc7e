#pragma once

#include "platform/sdk/chartboost/chartboost_location.hpp"

namespace skycar::sdk {

// Chartboost's events, raised on the main thread. Override what you need; the should-display
// questions allow display unless answered false.
class ChartboostListener {
 public:
  virtual ~ChartboostListener() = default;

  virtual void did_cache_interstitial(ChartboostLocation) {}
  virtual void did_fail_to_load_interstitial(ChartboostLocation, ChartboostError) {}
  virtual bool should_display_interstitial(ChartboostLocation) { return true; }
  virtual void did_display_interstitial(ChartboostLocation) {}
  virtual void did_click_interstitial(ChartboostLocation) {}
  virtual void did_close_interstitial(ChartboostLocation) {}
  virtual void did_dismiss_interstitial(ChartboostLocation) {}

  virtual void did_cache_rewarded_video(ChartboostLocation) {}
  virtual void did_fail_to_load_rewarded_video(ChartboostLocation, ChartboostError) {}
  virtual bool should_display_rewarded_video(ChartboostLocation) { return true; }
  virtual void did_display_rewarded_video(ChartboostLocation) {}
  virtual void did_click_rewarded_video(ChartboostLocation) {}
  virtual void did_complete_rewarded_video(ChartboostLocation, int /*reward*/) {}
  virtual void did_close_rewarded_video(ChartboostLocation) {}
  virtual void did_dismiss_rewarded_video(ChartboostLocation) {}

  // Part of Chartboost's event set, never raised by this client: it serves no more-apps pages
  // or in-play ads, and nobody clicks through a simulated ad.
  virtual void did_cache_more_apps(ChartboostLocation) {}
  virtual void did_fail_to_load_more_apps(ChartboostLocation, ChartboostError) {}
  virtual bool should_display_more_apps(ChartboostLocation) { return true; }
  virtual void did_display_more_apps(ChartboostLocation) {}
  virtual void did_click_more_apps(ChartboostLocation) {}
  virtual void did_close_more_apps(ChartboostLocation) {}
  virtual void did_dismiss_more_apps(ChartboostLocation) {}
  virtual void did_fail_to_record_click(ChartboostLocation, ChartboostError) {}
  virtual void did_cache_in_play(ChartboostLocation) {}
  virtual void did_fail_to_load_in_play(ChartboostLocation, ChartboostError) {}
  virtual void did_pause_click_for_confirmation() {}
};

}  // namespace skycar::sdk
