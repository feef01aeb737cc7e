#include "ads/ads_calling_manager_vorn.hpp"

#include <exception>

#include "ads/admob_ads_handler.hpp"
#include "ads/ads_ids_container.hpp"
#include "ads/check_internet_connectivity.hpp"
#include "platform/sdk/ad_networks.hpp"
#include "platform/sdk/applovin/applovin_client.hpp"
#include "platform/sdk/chartboost/chartboost_client.hpp"
#include "platform/sdk/common/guarded.hpp"
#include "platform/sdk/videonet/video_ad_network.hpp"
#include "platform/services/network_status.hpp"
#include "platform/services/settings_store.hpp"
#include "state/settings_keys.hpp"

namespace skycar {

using sdk::ChartboostLocation;

const EnumInfo& describe_enum(AdLocation) {
  static const EnumInfo info{"AdLocation",
                             {{"MainMenu", 0}, {"Selection", 1}, {"Pause", 2}, {"GameEnd", 3}}};
  return info;
}

void AdsCallingManagerVorn::reflect(Reflect<AdsCallingManagerVorn>& r) {
  using V = AdsCallingManagerVorn;
  r.field("adLocation", &V::adLocation)
      .field("count", &V::count)
      .field("isMainMenuEnd", &V::isMainMenuEnd)
      .field("isMainMenuStart", &V::isMainMenuStart)
      .field("isGameLoopEnd", &V::isGameLoopEnd)
      .field("isStatic", &V::isStatic)
      .method("WaitToAdLoad", &V::WaitToAdLoad)
      .method("AdsCall", &V::AdsCall)
      .method("AdsShowInitialFlag", &V::AdsShowInitialFlag)
      .method("ShowMainMenuAd", &V::ShowMainMenuAd)
      .method("ShowSelectionAd", &V::ShowSelectionAd)
      .method("ShowPauseAd", &V::ShowPauseAd)
      .method("ShowGameEndAd", &V::ShowGameEndAd)
      .method("AdSequence", &V::AdSequence)
      .method("AdCallMnager", &V::AdCallMnager)
      .method("AdmobInterstitail", &V::AdmobInterstitail)
      .method("UnityInterstitail", &V::UnityInterstitail)
      .method("ApplovinInterstial", &V::ApplovinInterstial)
      .method("ChartBoostInterstitalMainMenuStart", &V::ChartBoostInterstitalMainMenuStart)
      .method("ChartBoostInterstitalMainMenuEnd", &V::ChartBoostInterstitalMainMenuEnd)
      .method("ChartBoostInterstitalGameLoopEnd", &V::ChartBoostInterstitalGameLoopEnd)
      .method("ChartBoostInterstitalStatic", &V::ChartBoostInterstitalStatic);
}

bool AdsCallingManagerVorn::reachable() const {
  return online(world());
}

int AdsCallingManagerVorn::AdsShowInitialFlag() const {
  return world().service<SettingsStore>().get_int(settings_key::kAdsShow, 0);
}

// ---- enable sequence and internet check ----

void AdsCallingManagerVorn::on_enable() {
  if (!world().find_service<sdk::AdNetworks>()) return;  // an engine without ad networks
  int ads_count = AdsIdsContainer::shared(world()).adsCount;
  if (AdsShowInitialFlag() > 0 && (adLocation != AdLocation::MainMenu || ads_count > 0) &&
      reachable() && AdLoadingPannel && !AdloadP)
    AdloadP = &world().instantiate(AdLoadingPannel);
  start_routine(wait_to_ad_load());
}

// Real time: the pause and level-end panels appear while the game is frozen.
Routine AdsCallingManagerVorn::wait_to_ad_load() {
  co_await wait_realtime(kDelay);
  WaitToAdLoad();
}

void AdsCallingManagerVorn::WaitToAdLoad() {
  // Offline since the panel went up: nothing will be shown, so the panel goes too.
  if (!reachable()) {
    remove_panel();
    return;
  }
  auto* check = CheckInternetConnectivity::Instance(world());
  if (!check) {
    remove_panel();
    return;
  }
  std::function<void(bool, std::shared_ptr<PingCall>)> answer =
      [this](bool resp, std::shared_ptr<PingCall> ping) {
        InternetResponce(resp, std::move(ping));
      };
  check->CheckInternetConnection(sdk::guarded(*this, std::move(answer)));
}

void AdsCallingManagerVorn::InternetResponce(bool resp, std::shared_ptr<PingCall>) {
  if (resp) {
    AdsCall();
  } else {
    remove_panel();
  }
}

void AdsCallingManagerVorn::remove_panel() {
  if (AdloadP && !AdloadP->pending_destroy()) world().destroy(*AdloadP);
  AdloadP = nullptr;
}

void AdsCallingManagerVorn::set_flags(bool main_menu_end, bool game_loop_end, bool is_static) {
  isMainMenuEnd = main_menu_end;
  isMainMenuStart = false;
  isGameLoopEnd = game_loop_end;
  isStatic = is_static;
}

// ---- placement decision ----

void AdsCallingManagerVorn::AdsCall() {
  int& ads_count = AdsIdsContainer::shared(world()).adsCount;
  bool switched_on = AdsShowInitialFlag() > 0;
  switch (adLocation) {
    case AdLocation::MainMenu:
      if (switched_on) {
        set_flags(true, false, false);
        if (ads_count > 0) {
          ShowMainMenuAd();
        } else {
          ads_count = 1;
        }
      }
      remove_panel();  // whether it showed or decided to show nothing
      return;
    case AdLocation::Selection:
      if (switched_on) {
        ++ads_count;
        ShowSelectionAd();
      }
      remove_panel();
      return;
    case AdLocation::Pause:
      if (switched_on) {
        set_flags(false, false, true);
        ShowPauseAd();
      }
      remove_panel();
      return;
    case AdLocation::GameEnd:
      if (ads_count > 0 || switched_on) {
        set_flags(false, true, false);
        AdSequence();
      }
      world().service<SettingsStore>().set_int(settings_key::kAdsShow, 1);
      ++AdsIdsContainer::shared(world()).adsCount;
      remove_panel();
      return;
  }
}

// ---- location orders ----

// The menus' order: Chartboost at `show_at` when promoted and cached; else a cache request at
// MainMenuEnd, then AdMob's interstitial when one is loaded. True when Chartboost showed.
bool AdsCallingManagerVorn::menu_order(ChartboostLocation show_at) {
  bool promotion = AdsIdsContainer::shared(world()).CB_Promotion;
  auto& chartboost = world().service<sdk::ChartboostClient>();
  if (promotion && chartboost.has_interstitial(show_at)) {
    chartboost.show_interstitial(show_at);
    remove_panel();
    return true;
  }
  if (promotion) {
    chartboost.cache_interstitial(ChartboostLocation::MainMenuEnd);
    remove_panel();
  }
  if (AdMobAdsHandler::IsInterstitialReady(world())) {
    AdMobAdsHandler::ShowInterstitial(world());
    remove_panel();
  }
  return false;
}

void AdsCallingManagerVorn::ShowMainMenuAd() {
  try {
    if (!menu_order(ChartboostLocation::MainMenuEnd)) world().log().error("MainMenu");
  } catch (const std::exception& e) {
    remove_panel();
    world().log().error(e.what());
  }
}

void AdsCallingManagerVorn::ShowSelectionAd() {
  try {
    menu_order(ChartboostLocation::Static);
  } catch (const std::exception& e) {
    remove_panel();
    world().log().error(e.what());
  }
}

void AdsCallingManagerVorn::pause_order(bool remove_loading_panel) {
  auto& video = world().service<sdk::VideoAdNetwork>();
  auto& applovin = world().service<sdk::AppLovinClient>();
  if (video.is_ready()) {
    if (remove_loading_panel) remove_panel();
    video.show();
    return;
  }
  if (applovin.has_preloaded_interstitial()) {
    if (remove_loading_panel) remove_panel();
    applovin.show_interstitial();
    return;
  }
  applovin.preload_interstitial();
  if (AdMobAdsHandler::IsInterstitialReady(world())) {
    if (remove_loading_panel) remove_panel();
    AdMobAdsHandler::ShowInterstitial(world());
  }
}

void AdsCallingManagerVorn::ShowPauseAd() {
  try {
    pause_order(true);
  } catch (const std::exception& e) {
    remove_panel();
    world().log().error(e.what());
  }
}

void AdsCallingManagerVorn::ShowGameEndAd() {
  try {
    bool promotion = AdsIdsContainer::shared(world()).CB_Promotion;
    auto& chartboost = world().service<sdk::ChartboostClient>();
    if (promotion && chartboost.has_interstitial(ChartboostLocation::GameLoopEnd)) {
      chartboost.show_interstitial(ChartboostLocation::GameLoopEnd);
      return;
    }
    if (promotion) chartboost.cache_interstitial(ChartboostLocation::GameLoopEnd);
    pause_order(false);
  } catch (const std::exception& e) {
    world().log().error(e.what());
  }
}

// ---- fallback chain ----

void AdsCallingManagerVorn::AdSequence() {
  try {
    if (count < 0 || count > 3) return;
    AdCallMnager(AdsIdsContainer::shared(world()).AdPriority[static_cast<std::size_t>(count)]);
  } catch (const std::exception& e) {
    remove_panel();
    world().log().error(e.what());
  }
}

void AdsCallingManagerVorn::AdCallMnager(int adnum) {
  switch (adnum) {
    case 0:
      if (isGameLoopEnd) {
        ChartBoostInterstitalGameLoopEnd();
      } else if (isStatic) {
        ChartBoostInterstitalStatic();
      }
      return;
    case 1:
      AdmobInterstitail();
      return;
    case 2:
      UnityInterstitail();
      return;
    case 3:
      ApplovinInterstial();
      return;
    default:
      return;
  }
}

template <class Show>
void AdsCallingManagerVorn::attempt(bool ready, Show show) {
  if (ready) {
    show();
    count = 0;
    return;
  }
  if (count <= 3) {
    ++count;
    AdSequence();
  }
}

void AdsCallingManagerVorn::AdmobInterstitail() {
  attempt(AdMobAdsHandler::IsInterstitialReady(world()),
          [this] { AdMobAdsHandler::ShowInterstitial(world()); });
}

void AdsCallingManagerVorn::UnityInterstitail() {
  auto& video = world().service<sdk::VideoAdNetwork>();
  attempt(video.is_ready(), [&video] { video.show(); });
}

void AdsCallingManagerVorn::ApplovinInterstial() {
  auto& applovin = world().service<sdk::AppLovinClient>();
  bool ready = applovin.has_preloaded_interstitial();
  if (!ready) applovin.preload_interstitial();
  attempt(ready, [&applovin] { applovin.show_interstitial(); });
}

bool AdsCallingManagerVorn::chartboost_ready(int location) const {
  return AdsIdsContainer::shared(world()).CB_Promotion &&
         world().service<sdk::ChartboostClient>().has_interstitial(
             static_cast<ChartboostLocation>(location));
}

void AdsCallingManagerVorn::chartboost_show(int location) {
  world().service<sdk::ChartboostClient>().show_interstitial(
      static_cast<ChartboostLocation>(location));
}

void AdsCallingManagerVorn::ChartBoostInterstitalMainMenuStart() {
  constexpr int kAt = static_cast<int>(ChartboostLocation::MainMenuStart);
  attempt(chartboost_ready(kAt), [this] { chartboost_show(kAt); });
}

void AdsCallingManagerVorn::ChartBoostInterstitalMainMenuEnd() {
  constexpr int kAt = static_cast<int>(ChartboostLocation::MainMenuEnd);
  attempt(chartboost_ready(kAt), [this] { chartboost_show(kAt); });
}

void AdsCallingManagerVorn::ChartBoostInterstitalGameLoopEnd() {
  constexpr int kAt = static_cast<int>(ChartboostLocation::GameLoopEnd);
  attempt(chartboost_ready(kAt), [this] { chartboost_show(kAt); });
}

void AdsCallingManagerVorn::ChartBoostInterstitalStatic() {
  constexpr int kAt = static_cast<int>(ChartboostLocation::Static);
  attempt(chartboost_ready(kAt), [this] { chartboost_show(kAt); });
}

}  // namespace skycar
