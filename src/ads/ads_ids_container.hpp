#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ads/admob_ads_handler.hpp"
#include "platform/core/engine.hpp"

namespace skycar {

// The ad ids authored into the scene and the network order of the level-end placement. At
// creation it hands the ids to the adapters and starts the video ad network; the priorities
// and the Chartboost promotion switch come from the remote settings once they have arrived.
class AdsIdsContainer : public Behaviour<AdsIdsContainer> {
 public:
  static constexpr std::string_view kClassName = "AdsIdsContainer";
  static void reflect(Reflect<AdsIdsContainer>& r);

  // The class-wide values, one set per world.
  struct Shared {
    bool CB_Promotion = false;
    int adsCount = 0;
    std::array<int, 5> AdPriority{0, 1, 2, 3, 4};
  };
  static Shared& shared(World& world);

  BannerPosition bannerPosition = BannerPosition::Bottom;
  BannerSize bannerSize = BannerSize::Banner;
  std::string chartboostId;
  std::string chartboostSignature;
  std::string adAppId;
  std::string adMobBanner;
  std::string adMobInterstitial;
  std::string applovinSdkKey;
  std::string unityAdsId;

  void awake() override;

 private:
  Routine read_remote_when_ready();
  void read_remote();
  void hand_ids_to_adapters();
};

}  // namespace skycar
