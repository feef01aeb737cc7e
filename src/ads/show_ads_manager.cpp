/*
 * Gives the test scene's buttons direct access to each ad network. Interstitials are shown only if
 * ready, and for Chartboost a miss requests the ad for a later press. Rewarded videos from the
 * video network report back to HandleShowResult, which pays through DataHandler. The simple and
 * rewarded panels are optional and are hidden before several of the operations. Apart from start,
 * the operations fetch their SDK client with service(), so they count on it being registered.
 */
#include "ads/show_ads_manager.hpp"

#include "ads/admob_ads_handler.hpp"
#include "frontend/data_handler.hpp"
#include "frontend/rewarded_video.hpp"
#include "platform/sdk/applovin/applovin_client.hpp"
#include "platform/sdk/chartboost/chartboost_client.hpp"
#include "platform/sdk/videonet/video_ad_network.hpp"

namespace skycar {

using sdk::ChartboostLocation;

void ShowAdsManager::reflect(Reflect<ShowAdsManager>& r) {
  using S = ShowAdsManager;
  r.method("ChartBoostMMEnd", &S::ChartBoostMMEnd)
      .method("ChartBoostGLEnd", &S::ChartBoostGLEnd)
      .method("ChartBoostStatic", &S::ChartBoostStatic)
      .method("ChartBoost", &S::ChartBoost)
      .method("AdMobBanner", &S::AdMobBanner)
      .method("AdMobInterstitial", &S::AdMobInterstitial)
      .method("HideAdMobBanner", &S::HideAdMobBanner)
      .method("DestroyAdMobBanner", &S::DestroyAdMobBanner)
      .method("ShowAppLovin", &S::ShowAppLovin)
      .method("ShowAppLovinRewarded", &S::ShowAppLovinRewarded)
      .method("ShowAppLovinBanner", &S::ShowAppLovinBanner)
      .method("HideAppLovinBanner", &S::HideAppLovinBanner)
      .method("DestroyAppLovinBanner", &S::DestroyAppLovinBanner)
      .method("ShowVungle", &S::ShowVungle)
      .method("VungleRewarded", &S::VungleRewarded)
      .method("ShowUnity", &S::ShowUnity)
      .method("EnableRewarded", &S::EnableRewarded)
      .method("EnableSimple", &S::EnableSimple)
      .method("ShowUnityRewardedAd", &S::ShowUnityRewardedAd)
      .method("ShowRewardedAd", &S::ShowRewardedAd)
      .method("HandleShowResult", &S::HandleShowResult);
}

// Tolerates a missing Chartboost client, so the scene still starts without one. Places that
// already hold an interstitial are skipped, and only the others are requested.
void ShowAdsManager::start() {
  auto* chartboost = world().find_service<sdk::ChartboostClient>();
  if (!chartboost) return;
  for (ChartboostLocation at : {ChartboostLocation::MainMenuEnd, ChartboostLocation::MainMenuStart,
                                ChartboostLocation::Static, ChartboostLocation::GameLoopEnd}) {
    if (chartboost->has_interstitial(at)) continue;
    chartboost->cache_interstitial(at);
    if (at == ChartboostLocation::MainMenuStart) world().log().info("Cache ChartBoost MM Start");
  }
}

// Takes the place as an int so that the header needs no Chartboost types; the callers cast the
// enum to int and it is cast back here unchanged. An empty cache means this press shows nothing
// and only requests the ad, which a later press can show.
void ShowAdsManager::show_or_cache(int location) {
  auto& chartboost = world().service<sdk::ChartboostClient>();
  auto at = static_cast<ChartboostLocation>(location);
  if (chartboost.has_interstitial(at)) {
    chartboost.show_interstitial(at);
  } else {
    chartboost.cache_interstitial(at);
  }
}

void ShowAdsManager::ChartBoostMMEnd() {
  show_or_cache(static_cast<int>(ChartboostLocation::MainMenuEnd));
}

void ShowAdsManager::ChartBoostGLEnd() {
  show_or_cache(static_cast<int>(ChartboostLocation::GameLoopEnd));
}

void ShowAdsManager::ChartBoostStatic() {
  show_or_cache(static_cast<int>(ChartboostLocation::Static));
}

// Follows the same show-or-cache path as show_or_cache, written out so that each outcome gets its
// own log line.
void ShowAdsManager::ChartBoost() {
  world().log().info("ChartBoost MainMenuStart");
  auto& chartboost = world().service<sdk::ChartboostClient>();
  if (chartboost.has_interstitial(ChartboostLocation::MainMenuStart)) {
    chartboost.show_interstitial(ChartboostLocation::MainMenuStart);
    world().log().info("ChartBoost Shown MainMenuStart");
  } else {
    world().log().info("ChartBoost not available MainMenuStart");
    chartboost.cache_interstitial(ChartboostLocation::MainMenuStart);
  }
}

void ShowAdsManager::AdMobBanner() {
  AdMobAdsHandler::RequestBanner(world());
}

void ShowAdsManager::AdMobInterstitial() {
  // Does nothing when no interstitial is ready, and requests none.
  if (AdMobAdsHandler::IsInterstitialReady(world())) AdMobAdsHandler::ShowInterstitial(world());
}

void ShowAdsManager::HideAdMobBanner() {
  AdMobAdsHandler::HideBanner(world());
}

void ShowAdsManager::DestroyAdMobBanner() {
  // Without a banner view there is nothing to destroy, so the call is skipped.
  if (AdMobAdsHandler::state(world()).bannerView) AdMobAdsHandler::DestroyBanner(world());
}

void ShowAdsManager::ShowAppLovin() {
  auto& applovin = world().service<sdk::AppLovinClient>();
  // Preloading is left to AppLovinAdsHandler, which asks for the next interstitial at start and
  // whenever one is displayed.
  if (applovin.has_preloaded_interstitial()) applovin.show_interstitial();
}

void ShowAdsManager::ShowAppLovinRewarded() {
  // The panels go away even if no rewarded ad turns out to be ready.
  hide_panels();
  auto& applovin = world().service<sdk::AppLovinClient>();
  if (applovin.is_rewarded_interstitial_ready()) applovin.show_rewarded_interstitial();
}

void ShowAdsManager::ShowAppLovinBanner() {
  world().service<sdk::AppLovinClient>().show_banner(sdk::AppLovinPosition::Center,
                                                     sdk::AppLovinPosition::Bottom);
}

void ShowAdsManager::HideAppLovinBanner() {
  world().service<sdk::AppLovinClient>().hide_banner();
}

// Each panel is checked on its own, since either may be unassigned.
void ShowAdsManager::hide_panels() {
  if (rewarded) rewarded->set_active(false);
  if (simple) simple->set_active(false);
}

void ShowAdsManager::ShowUnity() {
  hide_panels();
  auto& video = world().service<sdk::VideoAdNetwork>();
  // Checked after hiding and before showing the panel, so without a ready video both panels stay
  // hidden, and the simple one returns only when a video is about to play.
  if (!video.is_ready()) return;
  if (simple) simple->set_active(true);
  video.show();
}

void ShowAdsManager::EnableRewarded() {
  if (rewarded) rewarded->set_active(true);
}

void ShowAdsManager::EnableSimple() {
  if (simple) simple->set_active(true);
}

void ShowAdsManager::ShowUnityRewardedAd() {
  hide_panels();
  auto& video = world().service<sdk::VideoAdNetwork>();
  // Readiness is asked for the rewarded placement by name; ShowUnity asks about the default one,
  // and the two can differ.
  if (!video.is_ready(sdk::VideoAdNetwork::kRewardedVideo)) return;
  video.show(sdk::VideoAdNetwork::kRewardedVideo, *this,
             [this](sdk::AdShowResult result) { HandleShowResult(result); });
}

// Leaves the panels as they are and hands the request to the shared rewarded-video routine, with
// the same result handler as ShowUnityRewardedAd.
void ShowAdsManager::ShowRewardedAd() {
  request_rewarded_video(*this, [this](sdk::AdShowResult result) { HandleShowResult(result); });
}

void ShowAdsManager::HandleShowResult(sdk::AdShowResult result) {
  log_rewarded_video_result(world(), result);
  // Only a video watched to the end pays; any other result is logged and nothing more.
  if (result == sdk::AdShowResult::Finished) DataHandler::RewardedAdWatched(world());
}

}  // namespace skycar
