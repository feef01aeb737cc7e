#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/sdk/admob/admob_types.hpp"
#include "platform/sdk/admob/banner_view.hpp"
#include "platform/sdk/admob/interstitial_ad.hpp"

namespace skycar {

// Where the game asks for its AdMob banner. The first two values are numbered the other way
// round from AdMob's own positions.
enum class BannerPosition { Bottom, Top, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const EnumInfo& describe_enum(BannerPosition);
sdk::admob::AdPosition to_admob(BannerPosition position);

enum class BannerSize { Banner, SmartBanner, MediumRectangle, IABBanner, Leaderboard };
const EnumInfo& describe_enum(BannerSize);
sdk::admob::AdSize to_admob(BannerSize size);

// The adapter to AdMob's banners and interstitials. Its state is class-wide (one per world):
// the component only starts AdMob when first active and keeps its object across scenes. The
// ids and the banner's place come from the scene's SceneAdIds, read when they are needed.
class AdMobAdsHandler : public Behaviour<AdMobAdsHandler> {
 public:
  static constexpr std::string_view kClassName = "AdMobAdsHandler";
  static void reflect(Reflect<AdMobAdsHandler>& r);

  struct State {
    std::shared_ptr<sdk::admob::BannerView> bannerView;
    std::shared_ptr<sdk::admob::InterstitialAd> interstitial;
    sdk::admob::AdSize adSize = sdk::admob::AdSize::Banner;
    sdk::admob::AdPosition adPosition = sdk::admob::AdPosition::Bottom;
    bool started = false;
  };
  static State& state(World& world);

  void start() override;

  static void RequestBanner(World& world);
  static void RequestInterstitial(World& world);
  static bool IsInterstitialReady(World& world);
  static void ShowInterstitial(World& world);
  static void HideBanner(World& world);
  static void DestroyBanner(World& world);

 private:
  static sdk::admob::AdRequest build_request(World& world);
  static void attach_banner_log(World& world, sdk::admob::AdEvents& events);
  static void attach_interstitial_log(World& world, sdk::admob::AdEvents& events);
};

}  // namespace skycar
