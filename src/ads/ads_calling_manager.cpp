#include "ads/ads_calling_manager.hpp"

#include <memory>

#include "platform/services/app_services.hpp"
#include "platform/services/network_status.hpp"
#include "platform/services/settings_store.hpp"

namespace skycar {

namespace {

struct Turns {
  int bannerAdNum = 0;
  int staticAdNum = 0;  // shared by static ads and rewarded videos
};

Turns& turns(World& world) {
  return world.ensure<Turns>();
}

}  // namespace

void AdsCallingManager::reflect(Reflect<AdsCallingManager>& r) {
  using M = AdsCallingManager;
  r.field("serverUrlForLinks", &M::serverUrlForLinks)
      .field("isBannerAdPeriorityMatters", &M::isBannerAdPeriorityMatters)
      .field("isStaticAdPeriorityMatters", &M::isStaticAdPeriorityMatters)
      .field("isRewardedAdPeriorityMatters", &M::isRewardedAdPeriorityMatters)
      .world_property("bannerAdNum", &M::get_bannerAdNum, &M::set_bannerAdNum)
      .world_property("staticAdNum", &M::get_staticAdNum, &M::set_staticAdNum)
      .method("IdsFoundCheck", &M::IdsFoundCheck)
      .method("SettingAdIdsInGame", &M::SettingAdIdsInGame)
      .method("ShowStaticAd", &M::ShowStaticAd)
      .method("ShowVideoAd", &M::ShowVideoAd)
      .method("ShowRewardedAd", &M::ShowRewardedAd)
      .method("ShowBannerAd", &M::ShowBannerAd);
}

int AdsCallingManager::get_bannerAdNum(World& world) {
  return turns(world).bannerAdNum;
}
void AdsCallingManager::set_bannerAdNum(World& world, int turn) {
  turns(world).bannerAdNum = turn;
}
int AdsCallingManager::get_staticAdNum(World& world) {
  return turns(world).staticAdNum;
}
void AdsCallingManager::set_staticAdNum(World& world, int turn) {
  turns(world).staticAdNum = turn;
}

AdsCallingManager* AdsCallingManager::AdsInstance(World& world) {
  return Registered(world);
}

void AdsCallingManager::awake() {
  if (claim_or_destroy_object(*this)) world().dont_destroy_on_load(game_object());
}

void AdsCallingManager::on_enable() {
  if (download_started_ || game_object().pending_destroy()) return;
  download_started_ = true;
  start_routine(ReadJsonDataForAdIds());
}

bool AdsCallingManager::IdsFoundCheck() const {
  auto* store = world().find_service<SettingsStore>();
  auto* app = world().find_service<App>();
  return store && app && online(world()) &&
         store->get_string("BundleId", "") == app->package_identifier();
}

// ---- dispatch ----

bool AdsCallingManager::guard(std::string_view line) const {
  if (IdsFoundCheck()) return true;
  world().log().info(std::string(line));
  return false;
}

bool AdsCallingManager::video_ready(std::string_view placement) const {
  if (!unityAdsManger) return false;
  if (placement == "video") return unityAdsManger->HaveUnityVideoAdd();
  if (placement == "rewardedVideo") return unityAdsManger->HaveUnityRewardedAdd();
  if (placement == "interstitial") return unityAdsManger->HaveUnityInterstitialAdd();
  return unityAdsManger->HaveUnityBannerAdd();
}

void AdsCallingManager::show_video(std::string_view placement) {
  unityAdsManger->ShowAd(std::string(placement));
}

bool AdsCallingManager::admob_interstitial_ready() const {
  return admobAdsManager && admobAdsManager->has_interstitial();
}

bool AdsCallingManager::admob_rewarded_ready() const {
  return admobAdsManager && admobAdsManager->has_rewarded();
}

void AdsCallingManager::ShowStaticAd() {
  if (!guard("Static Ads Can't be shown as ID's don't found")) return;
  bool admob_first = isStaticAdPeriorityMatters ? staticAdPeriority[0] == AdPeriority::Admob
                                                : get_staticAdNum(world()) == 0;
  if (!isStaticAdPeriorityMatters) set_staticAdNum(world(), admob_first ? 1 : 0);
  bool admob = admob_interstitial_ready();
  bool video = video_ready("interstitial");
  if (admob && (admob_first || !video)) {
    admobAdsManager->show_interstitial();
  } else if (video) {
    show_video("interstitial");
  }
}

void AdsCallingManager::ShowVideoAd() {
  if (!guard("Video Ads Can't be shown as ID's don't found")) return;
  if (video_ready("video")) {
    show_video("video");
  } else {
    ShowStaticAd();
  }
}

void AdsCallingManager::ShowRewardedAd() {
  if (!guard("Rewarded Ads Can't be shown as ID's don't found")) return;
  bool admob_first = isRewardedAdPeriorityMatters ? rewardedAdPeriority[0] == AdPeriority::Admob
                                                  : get_staticAdNum(world()) == 0;
  if (!isRewardedAdPeriorityMatters) set_staticAdNum(world(), admob_first ? 1 : 0);
  bool admob = admob_rewarded_ready();
  bool video = video_ready("rewardedVideo");
  if (admob && (admob_first || !video)) {
    admobAdsManager->show_rewarded();
  } else if (video) {
    show_video("rewardedVideo");
  } else {
    ShowVideoAd();
  }
}

void AdsCallingManager::ShowBannerAd() {
  if (!guard("Banner Ads Can't be shown as ID's don't found")) return;
  bool ask_video;
  if (isBannerAdPeriorityMatters) {
    ask_video = bannerAdPeriority[0] == AdPeriority::Unity;
  } else {
    ask_video = get_bannerAdNum(world()) == 0;
    set_bannerAdNum(world(), ask_video ? 1 : 0);
  }
  if (ask_video && video_ready("banner")) {
    show_video("banner");
  } else if (admobAdsManager) {
    admobAdsManager->show_banner();
  }
}

}  // namespace skycar
