/*
 * Chooses which ad network serves a request and what to try when that network is not ready.
 * Requests pass through guard, which stops them unless the device is online and the stored ids
 * belong to this app. An order of networks is then walked until one is ready. That order comes
 * from a fixed priority or from turn counters, which are kept per world and flipped by the
 * requests themselves. A rewarded ad falls back to a video ad, and that to a static one.
 */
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
  // Only the instance that wins the claim is carried across scenes.
  if (claim_or_destroy_object(*this)) world().dont_destroy_on_load(game_object());
}

void AdsCallingManager::on_enable() {
  // The flag keeps a disabled and re-enabled manager from downloading twice. The second test stops
  // an object already marked for destruction, such as a duplicate that lost the claim in awake.
  if (download_started_ || game_object().pending_destroy()) return;
  download_started_ = true;
  start_routine(ReadJsonDataForAdIds());
}

// The stored BundleId doubles as the validity mark of all stored ids: a failed download blanks it,
// which turns this check false although the ids themselves are still in the store.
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

namespace {

constexpr AdPriority kVideoNetworkOnly[] = {AdPriority::Unity};

sdk::NetworkId network_of(AdPriority choice) {
  return choice == AdPriority::Unity ? sdk::NetworkId::VideoNetwork : sdk::NetworkId::AdMob;
}

// The kind's order: its priority when that matters, else by turn, the turn passing on.
AdPriorityOrder order_by(bool priority_matters, const AdPriorityOrder& priority, int turn) {
  if (priority_matters) return priority;
  // Turn 0 puts AdMob first and turn 1 Unity; the other network stays in the list as the fallback.
  return turn == 0 ? AdPriorityOrder{AdPriority::Admob, AdPriority::Unity}
                   : AdPriorityOrder{AdPriority::Unity, AdPriority::Admob};
}

}  // namespace

sdk::AdNetwork* AdsCallingManager::network(sdk::NetworkId id) const {
  if (id == sdk::NetworkId::AdMob) return admobAdsManager.get();
  return unityAdsManager.get();
}

bool AdsCallingManager::show_first_ready(AdNetworkOrder order, sdk::AdFormat format,
                                         std::string_view video_placement) {
  for (AdPriority choice : order) {
    sdk::NetworkId id = network_of(choice);
    sdk::AdNetwork* net = network(id);
    std::string_view placement = id == sdk::NetworkId::VideoNetwork ? video_placement : "";
    // A network that is not set is passed over like one that is not ready, so false means that
    // nothing was shown.
    if (net && net->ready(format, placement)) {
      net->show(format, placement);
      return true;
    }
  }
  return false;
}

void AdsCallingManager::ShowStaticAd() {
  if (!guard("Static Ads Can't be shown as ID's don't found")) return;
  int turn = get_staticAdNum(world());
  // The turn is flipped before anything is shown, so it passes on even when neither network is
  // ready. The order below still uses the value read beforehand.
  if (!isStaticAdPeriorityMatters) set_staticAdNum(world(), turn == 0 ? 1 : 0);
  show_first_ready(order_by(isStaticAdPeriorityMatters, staticAdPriority, turn),
                   sdk::AdFormat::Interstitial, "interstitial");
}

void AdsCallingManager::ShowVideoAd() {
  if (!guard("Video Ads Can't be shown as ID's don't found")) return;
  if (!show_first_ready(kVideoNetworkOnly, sdk::AdFormat::Interstitial, "video")) ShowStaticAd();
}

void AdsCallingManager::ShowRewardedAd() {
  if (!guard("Rewarded Ads Can't be shown as ID's don't found")) return;
  int turn = get_staticAdNum(world());
  if (!isRewardedAdPeriorityMatters) set_staticAdNum(world(), turn == 0 ? 1 : 0);
  // Falling all the way through flips the shared counter twice when neither kind has a priority:
  // from turn 0 this method stores 1, then ShowStaticAd reads 1, tries Unity first and stores 0
  // again.
  if (!show_first_ready(order_by(isRewardedAdPeriorityMatters, rewardedAdPriority, turn),
                        sdk::AdFormat::Rewarded, "rewardedVideo"))
    ShowVideoAd();
}

// The AdMob banner is shown without asking AdMob whether it is ready.
void AdsCallingManager::ShowBannerAd() {
  if (!guard("Banner Ads Can't be shown as ID's don't found")) return;
  bool ask_video;
  if (isBannerAdPeriorityMatters) {
    ask_video = bannerAdPriority[0] == AdPriority::Unity;
  } else {
    // Here turn 0 means the video network is asked first, the reverse of order_by. The turn passes
    // on whether or not that network has a banner.
    ask_video = get_bannerAdNum(world()) == 0;
    set_bannerAdNum(world(), ask_video ? 1 : 0);
  }
  if (ask_video && show_first_ready(kVideoNetworkOnly, sdk::AdFormat::Banner, "banner")) return;
  if (admobAdsManager) admobAdsManager->show(sdk::AdFormat::Banner);
}

}  // namespace skycar
