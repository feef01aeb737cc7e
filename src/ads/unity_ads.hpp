#pragma once

#include <string>
#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/sdk/ad_network.hpp"
#include "platform/sdk/common/ad_show_result.hpp"

namespace skycar {

// The adapter to the video ad network's placements. Only the first instance registered by
// CallAwake stays; a later one removes its object.
class UnityAds : public Behaviour<UnityAds>,
                 public SingleInstance<UnityAds>,
                 public sdk::AdNetwork {
 public:
  static constexpr std::string_view kClassName = "UnityAds";
  static void reflect(Reflect<UnityAds>& r);

  std::string androidGameId;  // overwritten from the stored ids before CallAwake
  std::string iosGameId;
  bool testMode = false;

  static UnityAds* UnityAdsInstance(World& world);

  void CallAwake();
  // An empty zone is the default placement; a placement that is not ready is not shown.
  void ShowAd(std::string zone);
  void ShowVideoAd() { ShowAd("video"); }
  void ShowRewarded() { ShowAd("rewardedVideo"); }
  void ShowInterstitial() { ShowAd("interstitial"); }
  void ShowBanner() { ShowAd("banner"); }
  bool HaveUnityVideoAd() const { return ready("video"); }
  bool HaveUnityRewardedAd() const { return ready("rewardedVideo"); }
  bool HaveUnityInterstitialAd() const { return ready("interstitial"); }
  bool HaveUnityBannerAd() const { return ready("banner"); }
  void AdCallbackHandler(sdk::AdShowResult result);

  // As the video ad network for the ad manager: a placement by name, its outcome logged here.
  sdk::NetworkId id() const override { return sdk::NetworkId::VideoNetwork; }
  bool ready(sdk::AdFormat format, std::string_view placement = {}) const override;
  void show(sdk::AdFormat format, std::string_view placement = {},
            sdk::AdResultCallback on_result = {}) override;
  void preload(sdk::AdFormat, std::string_view = {}) override {}

 private:
  bool ready(std::string_view placement) const;
};

}  // namespace skycar
