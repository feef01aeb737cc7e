#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/recent_list.hpp"
#include "platform/sdk/admob/admob_types.hpp"
#include "platform/sdk/admob/banner_view.hpp"
#include "platform/sdk/admob/interstitial_ad.hpp"
#include "platform/sdk/admob/rewarded_video_ad.hpp"
#include "platform/sdk/common/ad_inventory.hpp"
#include "platform/sdk/common/sdk_context.hpp"

namespace skycar::sdk {

// The AdMob client: start it with the app id, create banner views and interstitials for ad
// unit ids, load them with requests and show them; the rewarded video is one object of the
// client. Loads finish during a later frame and report through the ad object's events. Loads
// work before `initialize`, as AdMob starts itself on the first request.
class AdMobClient : public std::enable_shared_from_this<AdMobClient> {
 public:
  static constexpr std::string_view kInterstitial = "interstitial";
  static constexpr std::string_view kRewarded = "rewarded";
  static constexpr std::string_view kBanner = "banner";

  // One request the client was sent (Simulation::requests lists them).
  // How many requests the simulation remembers for tests and the console.
  static constexpr std::size_t kRememberedRequests = 1000;
  struct Request {
    std::string format;  // kInterstitial, kRewarded or kBanner
    std::string unit_id;
    std::vector<std::string> test_devices;
  };

  // Made through std::make_shared: the ad objects keep a weak link back.
  explicit AdMobClient(SdkContext context);

  void initialize(std::string app_id);
  bool is_initialized() const { return initialized_; }
  const std::string& app_id() const { return app_id_; }

  std::shared_ptr<admob::BannerView> create_banner_view(std::string unit_id, admob::AdSize size,
                                                        admob::AdPosition position);
  std::shared_ptr<admob::InterstitialAd> create_interstitial(std::string unit_id);
  admob::RewardedVideoAd& rewarded_video();

  // Counts one call the game made, for its ad objects and wrapper.
  void record(std::string_view call) { context_.journal.record("admob", call); }

 private:
  friend class admob::BannerView;
  friend class admob::InterstitialAd;
  friend class admob::RewardedVideoAd;
  friend class Simulation;

  const AdInventory& inventory() const { return inventory_; }

  using LoadDone = std::function<void(bool loaded, const std::string& failure)>;
  // Records the request and answers during a later frame.
  void load(std::string_view format, const std::string& unit_id, const admob::AdRequest& request,
            LoadDone done);
  SdkContext& context() { return context_; }

  SdkContext context_;
  AdInventory inventory_;
  std::string app_id_;
  bool initialized_ = false;
  RecentList<Request> requests_{kRememberedRequests};
  std::shared_ptr<admob::RewardedVideoAd> rewarded_;
  std::weak_ptr<admob::BannerView> latest_banner_;
  std::weak_ptr<admob::InterstitialAd> latest_interstitial_;
};

}  // namespace skycar::sdk
