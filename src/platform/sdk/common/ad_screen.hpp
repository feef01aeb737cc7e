#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/recent_list.hpp"
#include "platform/core/ref.hpp"
#include "platform/sdk/common/ad_show_result.hpp"

namespace skycar {
class GameObject;
class World;
}  // namespace skycar

namespace skycar::sdk {

// A full-screen advertisement as a network hands it to the screen.
struct FullScreenAd {
  std::string network;                      // "admob", "applovin", "chartboost", "videonet"
  std::string id;                           // the ad's name in ShownAd
  std::string log_tag;                      // the network in log lines, "[VideoAds]"
  std::string placement;                    // the ad in log lines
  std::function<void()> displayed;          // it came on screen
  std::function<void(AdShowResult)> ended;  // it left the screen, or never came (Failed)
};

// A full-screen ad that came on screen: its network and which ad ("interstitial", "rewarded",
// a video network placement, or a Chartboost kind and location: "interstitial:Default",
// "rewarded_video:MainMenuStart").
struct ShownAd {
  std::string network;
  std::string id;
};

// The phone's screen while an advertisement plays, shared by every network since one ad at a
// time can be on screen: a full-screen panel reading "Advertisement" with a close button.
// Play counts real time, so an ad runs to its end while the game clock stands still. While an
// ad is on screen the app is suspended: no game time passes and the audio is held.
// An ad that runs to its end is Finished, one closed early Skipped; a show request while
// another ad plays, or one forced to fail, is Failed without coming on screen.
class AdScreen {
 public:
  static constexpr float kDefaultSeconds = 3.f;
  static constexpr std::string_view kRootName = "advertisement";
  static constexpr std::string_view kPanelName = "advertisementPanel";
  static constexpr std::string_view kTextName = "advertisementText";
  static constexpr std::string_view kCloseName = "advertisementClose";

  explicit AdScreen(World& world) : world_(world) {}
  AdScreen(const AdScreen&) = delete;
  AdScreen& operator=(const AdScreen&) = delete;

  void show(FullScreenAd ad);
  bool showing() const { return current_.has_value(); }
  // The player closes the ad before its end.
  void close();
  // The outcome of the next ad shown, whichever network shows it. Finished is the usual run.
  void force_next(AdShowResult result) { forced_ = result; }
  void set_seconds(float seconds) { seconds_ = seconds < 0.f ? 0.f : seconds; }
  float seconds() const { return seconds_; }
  // The ads that came on screen, oldest first: the latest ones, at most kRememberedAds, so a
  // long session does not keep them all; shown_before() came before the first of them.
  static constexpr std::size_t kRememberedAds = 1000;
  const std::vector<ShownAd>& shown() const { return shown_.items(); }
  std::size_t shown_before() const { return shown_.dropped(); }

  // Once a frame: reports the ad coming on screen and its end, in that order.
  void step();

 private:
  struct Playing {
    FullScreenAd ad;
    double started = 0.0;
    AdShowResult planned = AdShowResult::Finished;
    bool announced = false;
    bool closing = false;
    Ref<GameObject> root;
  };
  GameObject& build_panel();
  void finish(AdShowResult result);
  void report(FullScreenAd& ad, AdShowResult result);

  World& world_;
  std::optional<Playing> current_;
  std::vector<FullScreenAd> refused_;
  std::optional<AdShowResult> forced_;
  RecentList<ShownAd> shown_{kRememberedAds};
  float seconds_ = kDefaultSeconds;
};

}  // namespace skycar::sdk
