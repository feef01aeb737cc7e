#pragma once

#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/sdk/common/ad_show_result.hpp"

namespace skycar {

// One operation per network and ad kind, for buttons of the ad test scene. It keeps
// Chartboost's interstitial cache filled at start.
class ShowAdsManager : public Behaviour<ShowAdsManager> {
 public:
  static constexpr std::string_view kClassName = "ShowAdsManager";
  static void reflect(Reflect<ShowAdsManager>& r);

  Ref<GameObject> simple;
  Ref<GameObject> rewarded;

  void start() override;

  void ChartBoostMMEnd();
  void ChartBoostGLEnd();
  void ChartBoostStatic();
  void ChartBoost();
  void AdMobBanner();
  void AdMobInterstitial();
  void HideAdMobBanner();
  void DestroyAdMobBanner();
  void ShowAppLovin();
  void ShowAppLovinRewarded();
  void ShowAppLovinBanner();
  void HideAppLovinBanner();
  void DestroyAppLovinBanner() {}
  void ShowVungle() { hide_panels(); }
  void VungleRewarded() { hide_panels(); }
  void ShowUnity();
  void EnableRewarded();
  void EnableSimple();
  void ShowUnityRewardedAd();
  void ShowRewardedAd();
  void HandleShowResult(sdk::AdShowResult result);

 private:
  void hide_panels();
  void show_or_cache(int location);
};

}  // namespace skycar
