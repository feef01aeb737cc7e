/*
 * Publishes the ad settings that the other advertising classes work from. On awake the ids
 * authored on the component go straight to SceneAdIds, the video network and Chartboost, while the
 * network order and the promotion switch may follow later, once the remote settings are ready.
 * Both paths end in read_remote, which writes the Shared values; until then readers see the
 * defaults of that struct.
 */
#include "ads/ads_ids_container.hpp"

#include <memory>

#include "ads/scene_ad_ids.hpp"
#include "platform/sdk/chartboost/chartboost_client.hpp"
#include "platform/sdk/videonet/video_ad_network.hpp"
#include "platform/services/network_status.hpp"
#include "platform/services/remote_settings.hpp"

namespace skycar {

namespace {

// N is a template argument so that the lambdas capture nothing, which the unary plus needs to turn
// the setter into a plain function pointer.
template <int N>
void priority_property(Reflect<AdsIdsContainer>& r) {
  r.world_property(
      "AdPriority" + std::to_string(N),
      [](World& w) { return AdsIdsContainer::shared(w).AdPriority[N]; },
      +[](World& w, int v) { AdsIdsContainer::shared(w).AdPriority[N] = v; });
}

}  // namespace

void AdsIdsContainer::reflect(Reflect<AdsIdsContainer>& r) {
  r.field("bannerPosition", &AdsIdsContainer::bannerPosition)
      .field("bannerSize", &AdsIdsContainer::bannerSize)
      .field("chartboostId", &AdsIdsContainer::chartboostId)
      .field("chartboostSignature", &AdsIdsContainer::chartboostSignature)
      .field("adAppId", &AdsIdsContainer::adAppId)
      .field("adMobBanner", &AdsIdsContainer::adMobBanner)
      .field("adMobInterstitial", &AdsIdsContainer::adMobInterstitial)
      .field("applovinSdkKey", &AdsIdsContainer::applovinSdkKey)
      .field("unityAdsId", &AdsIdsContainer::unityAdsId)
      .world_property(
          "CB_Promotion", [](World& w) { return shared(w).CB_Promotion; },
          +[](World& w, bool v) { shared(w).CB_Promotion = v; })
      .world_property(
          "adsCount", [](World& w) { return shared(w).adsCount; },
          +[](World& w, int v) { shared(w).adsCount = v; });
  priority_property<0>(r);
  priority_property<1>(r);
  priority_property<2>(r);
  priority_property<3>(r);
  priority_property<4>(r);
}

AdsIdsContainer::Shared& AdsIdsContainer::shared(World& world) {
  return world.ensure<Shared>();
}

void AdsIdsContainer::awake() {
  auto* remote = world().find_service<RemoteSettings>();
  if (remote && !remote->ready()) {
    start_routine(read_remote_when_ready());
  } else {
    read_remote();
  }
  // Not held back for the download, since the ids come from the scene and adapters may ask for
  // them early.
  hand_ids_to_adapters();
}

// The settings download starts with the game, so it is usually still on its way here; its
// own time-out bounds the wait.
Routine AdsIdsContainer::read_remote_when_ready() {
  auto* remote = &world().service<RemoteSettings>();
  while (!remote->ready()) co_await next_frame();
  read_remote();
}

void AdsIdsContainer::read_remote() {
  Shared& s = shared(world());
  auto* remote = world().find_service<RemoteSettings>();
  // Offline or without the service, the order falls back to 0, 1, 2, 3, 4 and promotion is off.
  // Otherwise each index is passed along as the default for its key, for example 2 for
  // AdPriority2.
  bool answered = online(world()) && remote;
  for (int i = 0; i < 5; ++i)
    s.AdPriority[static_cast<std::size_t>(i)] =
        answered ? remote->integer("AdPriority" + std::to_string(i), i) : i;
  s.CB_Promotion = answered && remote->flag("CB_promotion", false);
}

void AdsIdsContainer::hand_ids_to_adapters() {
  SceneAdIds& ids = SceneAdIds::of(world());
  ids.bannerPosition = bannerPosition;
  ids.bannerSize = bannerSize;
  if (auto* video = world().find_service<sdk::VideoAdNetwork>())
    video->initialize(unityAdsId, false);
  ids.bannerID = adMobBanner;
  ids.interstitialID = adMobInterstitial;
  // The assignment makes the optional hold a value, even when adAppId is empty.
  ids.appId = adAppId;
  ids.applovinSdkKey = applovinSdkKey;
  if (auto* chartboost = world().find_service<sdk::ChartboostClient>())
    chartboost->set_app_settings(chartboostId, chartboostSignature);
}

}  // namespace skycar
