/*
 * Puts the video ad network behind the common ready and show calls, with placements named by
 * string. Both ready overloads come down to one question to the service, show hands over to
 * ShowAd, and the result of a show ends in AdCallbackHandler. CallAwake initializes the network
 * with the Android game id first and only then claims the place of the registered instance.
 */
#include "ads/unity_ads.hpp"

#include "platform/sdk/videonet/video_ad_network.hpp"

namespace skycar {

void UnityAds::reflect(Reflect<UnityAds>& r) {
  // The bound names differ slightly from the C++ ones, such as HaveUnityVideoAdd for
  // HaveUnityVideoAd, and callers by name depend on that spelling.
  r.field("androidGameId", &UnityAds::androidGameId)
      .field("iosGameId", &UnityAds::iosGameId)
      .field("testMode", &UnityAds::testMode)
      .method("CallAwake", &UnityAds::CallAwake)
      .method("ShowAd", &UnityAds::ShowAd)
      .method("ShowVideoAd", &UnityAds::ShowVideoAd)
      .method("ShowRewarded", &UnityAds::ShowRewarded)
      .method("ShowInterstitial", &UnityAds::ShowInterstitial)
      .method("ShowBanner", &UnityAds::ShowBanner)
      .method("HaveUnityVideoAdd", &UnityAds::HaveUnityVideoAd)
      .method("HaveUnityRewardedAdd", &UnityAds::HaveUnityRewardedAd)
      .method("HaveUnityInterstitialAdd", &UnityAds::HaveUnityInterstitialAd)
      .method("HaveUnityBannerAdd", &UnityAds::HaveUnityBannerAd)
      .method("AdCallbackhandler", &UnityAds::AdCallbackHandler);
}

UnityAds* UnityAds::UnityAdsInstance(World& world) {
  return Registered(world);
}

void UnityAds::CallAwake() {
  if (auto* video = world().find_service<sdk::VideoAdNetwork>())
    video->initialize(androidGameId, testMode);
  claim_or_destroy_object(*this);
}

void UnityAds::ShowAd(std::string zone) {
  // This test also covers a missing service, so the call below has one to find.
  if (!ready(zone)) return;
  world().service<sdk::VideoAdNetwork>().show(
      zone, *this, [this](sdk::AdShowResult result) { AdCallbackHandler(result); });
}

// The format plays no part: readiness depends on the placement alone.
bool UnityAds::ready(sdk::AdFormat, std::string_view placement) const {
  return ready(placement);
}

void UnityAds::show(sdk::AdFormat, std::string_view placement, sdk::AdResultCallback) {
  ShowAd(std::string(placement));
}

bool UnityAds::ready(std::string_view placement) const {
  auto* video = world().find_service<sdk::VideoAdNetwork>();
  return video && video->is_ready(placement);
}

void UnityAds::AdCallbackHandler(sdk::AdShowResult result) {
  // Results are only logged; no reward is paid from here.
  switch (result) {
    case sdk::AdShowResult::Failed:
      world().log().info("I swear this has never happened to me before");
      break;
    case sdk::AdShowResult::Skipped:
      world().log().info("Ad skipped. Son, I am dissapointed in you");
      break;
    case sdk::AdShowResult::Finished:
      world().log().info("Ad Finished. Rewarding player...");
      break;
  }
}

}  // namespace skycar
