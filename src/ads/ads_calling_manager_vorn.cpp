/*
 * Decides whether an interstitial is shown, and by which network, when a placement object is
 * enabled. Control runs from on_enable through a short real-time wait and an internet check to
 * AdsCall, which picks an order of networks by adLocation. The menus and the pause panel walk
 * fixed orders, while the level end follows AdPriority with count as its position. The orders
 * share interstitial_ready and show_interstitial, so the special cases of a network sit in those
 * two. adsCount and the stored kAdsShow value carry over from one placement to the next and decide
 * whether a visit shows anything.
 */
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
using sdk::NetworkId;

// The numbers repeat the order of the enumerators in AdLocation, so a location added there needs
// its pair here.
const EnumInfo& describe_enum(AdLocation) {
  static const EnumInfo info{"AdLocation",
                             {{"MainMenu", 0}, {"Selection", 1}, {"Pause", 2}, {"GameEnd", 3}}};
  return info;
}

void AdsCallingManagerVorn::reflect(Reflect<AdsCallingManagerVorn>& r) {
  using V = AdsCallingManagerVorn;
  // The strings are what callers by name must use, so they keep their spelling even where the C++
  // name differs: AdCallMnager reaches CallNetwork.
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
      .method("AdCallMnager", &V::CallNetwork)
      // One network step each, as scene controls name them.
      .method("AdmobInterstitail", &V::step_on<NetworkId::AdMob>)
      .method("UnityInterstitail", &V::step_on<NetworkId::VideoNetwork>)
      .method("ApplovinInterstial", &V::step_on<NetworkId::AppLovin>)
      .method("ChartBoostInterstitalMainMenuStart",
              &V::step_on<NetworkId::Chartboost, ChartboostLocation::MainMenuStart>)
      .method("ChartBoostInterstitalMainMenuEnd",
              &V::step_on<NetworkId::Chartboost, ChartboostLocation::MainMenuEnd>)
      .method("ChartBoostInterstitalGameLoopEnd",
              &V::step_on<NetworkId::Chartboost, ChartboostLocation::GameLoopEnd>)
      .method("ChartBoostInterstitalStatic",
              &V::step_on<NetworkId::Chartboost, ChartboostLocation::Static>);
}

bool AdsCallingManagerVorn::reachable() const {
  return online(world());
}

// A store without the key reads as 0, which means switched off; the first level end that gets as
// far as AdsCall writes 1.
int AdsCallingManagerVorn::AdsShowInitialFlag() const {
  return world().service<SettingsStore>().get_int(settings_key::kAdsShow, 0);
}

// ---- enable sequence and internet check ----

void AdsCallingManagerVorn::on_enable() {
  if (!world().find_service<sdk::AdNetworks>()) return;  // an engine without ad networks
  int ads_count = AdsIdsContainer::shared(world()).adsCount;
  // The main menu at adsCount 0 only raises the counter in AdsCall, so it gets no panel. The
  // AdloadP test keeps a second enabling from stacking another panel on the first.
  if (AdsShowInitialFlag() > 0 && (adLocation != AdLocation::MainMenu || ads_count > 0) &&
      reachable() && AdLoadingPanel && !AdloadP)
    AdloadP = &world().instantiate(AdLoadingPanel);
  // Started even without a panel, because AdsCall also does the counting that later placements
  // depend on.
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
        InternetResponse(resp, std::move(ping));
      };
  check->CheckInternetConnection(sdk::guarded(*this, std::move(answer)));
}

void AdsCallingManagerVorn::InternetResponse(bool resp, std::shared_ptr<PingCall>) {
  if (resp) {
    AdsCall();
  } else {
    remove_panel();
  }
}

void AdsCallingManagerVorn::remove_panel() {
  // An object already on its way out is not destroyed twice, and clearing the reference lets the
  // next on_enable put up a new panel.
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
          // The first main menu visit with ads on shows nothing and only raises the counter; with
          // adsCount at 1 the next visit asks for an ad.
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
      // With kAdsShow unset and adsCount 0 the first level end shows nothing, then brings both
      // values to 1, so the second one starts the chain.
      if (ads_count > 0 || switched_on) {
        set_flags(false, true, false);
        AdSequence();
      }
      // AdSequence catches std::exception itself, so a failing network does not keep these two
      // updates from happening.
      world().service<SettingsStore>().set_int(settings_key::kAdsShow, 1);
      ++AdsIdsContainer::shared(world()).adsCount;
      remove_panel();
      return;
  }
}

// ---- location orders ----

// The menus' order: Chartboost at `show_at` when promoted and cached; else a cache request at
// MainMenuEnd, then AdMob's interstitial when one is loaded. True when Chartboost showed.
constexpr NetworkId kMenuOrder[] = {NetworkId::Chartboost, NetworkId::AdMob};

// When Chartboost is promoted but has nothing cached, the first pass asks for a cache fill and
// drops the panel, and the second goes on to AdMob, for which show_at has no effect. Without
// promotion Chartboost is passed over with no request.
bool AdsCallingManagerVorn::menu_order(ChartboostLocation show_at) {
  for (NetworkId id : kMenuOrder) {
    if (interstitial_ready(id, show_at)) {
      show_interstitial(id, show_at);
      remove_panel();
      return id == NetworkId::Chartboost;
    }
    if (id == NetworkId::Chartboost && AdsIdsContainer::shared(world()).CB_Promotion) {
      world().service<sdk::ChartboostClient>().cache_interstitial(ChartboostLocation::MainMenuEnd);
      remove_panel();
    }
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

// The pause panel's order (and the level end's without Chartboost).
constexpr NetworkId kPauseOrder[] = {NetworkId::VideoNetwork, NetworkId::AppLovin,
                                     NetworkId::AdMob};

// Stops at the first network that is ready, so later ones are not even asked: AdMob's next load
// starts from here only when the first two had nothing. With false the loading panel is left
// alone.
void AdsCallingManagerVorn::pause_order(bool remove_loading_panel) {
  for (NetworkId id : kPauseOrder) {
    if (!interstitial_ready(id, ChartboostLocation::Static)) continue;
    if (remove_loading_panel) remove_panel();
    show_interstitial(id, ChartboostLocation::Static);
    return;
  }
}

// ---- one network, as every order asks it ----

namespace {
// Only Chartboost has locations; the others show their default interstitial.
std::string_view placement_at(NetworkId id, ChartboostLocation at) {
  return id == NetworkId::Chartboost ? sdk::to_string(at) : std::string_view{};
}
}  // namespace

// Asking AdMob starts its next load when none is ready; AppLovin is asked to preload here.
bool AdsCallingManagerVorn::interstitial_ready(NetworkId id, ChartboostLocation at) {
  if (id == NetworkId::AdMob) return AdMobAdsHandler::IsInterstitialReady(world());
  if (id == NetworkId::Chartboost && !AdsIdsContainer::shared(world()).CB_Promotion) return false;
  sdk::AdNetwork* network = sdk::find_network(world(), id);
  if (!network) return false;
  bool ready = network->ready(sdk::AdFormat::Interstitial, placement_at(id, at));
  // A miss makes AppLovin start loading for a later placement, while the present one goes on to
  // the next network.
  if (!ready && id == NetworkId::AppLovin) network->preload(sdk::AdFormat::Interstitial);
  return ready;
}

void AdsCallingManagerVorn::show_interstitial(NetworkId id, ChartboostLocation at) {
  if (id == NetworkId::AdMob) return AdMobAdsHandler::ShowInterstitial(world());
  if (sdk::AdNetwork* network = sdk::find_network(world(), id))
    network->show(sdk::AdFormat::Interstitial, placement_at(id, at));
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
    // count is a reflected field, so its range is tested before it indexes AdPriority. The same
    // test ends the chain: after four misses from 0, count is 4.
    if (count < 0 || count > 3) return;
    CallNetwork(AdsIdsContainer::shared(world()).AdPriority[static_cast<std::size_t>(count)]);
  } catch (const std::exception& e) {
    remove_panel();
    world().log().error(e.what());
  }
}

void AdsCallingManagerVorn::CallNetwork(int adnum) {
  // A number that names no network ends the chain here, as only attempt moves count on.
  std::optional<NetworkId> id = sdk::network_of_number(adnum);
  if (!id) return;
  if (*id != NetworkId::Chartboost) return attempt(*id, ChartboostLocation::Static);
  // Chartboost's location follows the decision's flags; without one nothing is tried.
  if (isGameLoopEnd) {
    attempt(NetworkId::Chartboost, ChartboostLocation::GameLoopEnd);
  } else if (isStatic) {
    attempt(NetworkId::Chartboost, ChartboostLocation::Static);
  }
}

// Moves along the chain by calling AdSequence again. With AdPriority starting 2, 0, 1, 3 and count
// 0, a miss on number 2 makes count 1, which brings up number 0; if that one is ready it is shown
// and count returns to 0.
void AdsCallingManagerVorn::attempt(NetworkId id, ChartboostLocation at) {
  if (interstitial_ready(id, at)) {
    show_interstitial(id, at);
    count = 0;
    return;
  }
  if (count <= 3) {
    ++count;
    AdSequence();
  }
}

}  // namespace skycar
