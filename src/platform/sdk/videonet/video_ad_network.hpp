#pragma once

#include <string>
#include <string_view>

#include "platform/sdk/ad_network.hpp"
#include "platform/sdk/common/ad_inventory.hpp"
#include "platform/sdk/common/ad_show_result.hpp"
#include "platform/sdk/common/banner_strip.hpp"
#include "platform/sdk/common/sdk_context.hpp"

namespace skycar {
class Component;
}

namespace skycar::sdk {

// The video ad network's client: initialise with the game id, then ask a placement whether it
// is ready and show it with a result callback. An empty placement name means the default
// placement, "video". Placements are ready as soon as the network is initialised, unless their
// inventory is emptied. Showing a placement that is not ready reports Failed. The "banner"
// placement shows a banner strip at the bottom of the screen, reported Finished once it is up,
// until `hide_banner`.
class VideoAdNetwork : public AdNetwork {
 public:
  static constexpr std::string_view kVideo = "video";
  static constexpr std::string_view kRewardedVideo = "rewardedVideo";
  static constexpr std::string_view kInterstitial = "interstitial";
  static constexpr std::string_view kBanner = "banner";
  // The object the banner is drawn on, while it is on screen.
  static constexpr const char* kBannerObject = "videoNetworkBanner";

  explicit VideoAdNetwork(SdkContext context);

  // Later calls are ignored, as the network starts once per process.
  void initialize(std::string game_id, bool test_mode);
  bool is_initialized() const { return initialized_; }
  const std::string& game_id() const { return game_id_; }
  bool test_mode() const { return test_mode_; }

  bool is_ready(std::string_view placement = {}) const;
  // The callback runs on the main thread during a later frame.
  void show(std::string_view placement = {}, AdResultCallback on_result = {});
  // As above; the result is dropped if `owner` is gone by then.
  void show(std::string_view placement, Component& owner, AdResultCallback on_result);
  void hide_banner();
  bool banner_visible() const { return banner_.visible(); }

  // As one of the game's ad networks.
  NetworkId id() const override { return NetworkId::VideoNetwork; }
  bool ready(AdFormat format, std::string_view placement = {}) const override;
  void show(AdFormat format, std::string_view placement = {},
            AdResultCallback on_result = {}) override;
  void preload(AdFormat format, std::string_view placement = {}) override;

  std::string_view default_placement() const { return kVideo; }

 private:
  friend class Simulation;

  std::string_view resolve(std::string_view placement) const;
  void report_later(AdResultCallback on_result, AdShowResult result);
  void show_banner(AdResultCallback on_result);

  SdkContext context_;
  AdInventory inventory_;
  BannerStrip banner_{kBannerObject};
  std::string game_id_;
  bool test_mode_ = false;
  bool initialized_ = false;
};

}  // namespace skycar::sdk
