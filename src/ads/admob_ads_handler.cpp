/*
 * Drives AdMob's banner and interstitial through one State per world, which the static methods
 * share. The first start initialises the client, copies the banner's place and size into State and
 * requests both ads. A request creates an ad object, hooks up its log handlers and then loads it.
 * Interstitials are kept in supply: showing one, closing one or finding none loaded starts another
 * request. Without an AdMob client in the world, requests do nothing.
 */
#include "ads/admob_ads_handler.hpp"

#include "ads/scene_ad_ids.hpp"
#include "platform/sdk/admob/admob_client.hpp"
#include "platform/services/config.hpp"

namespace skycar {

namespace admob = sdk::admob;

const EnumInfo& describe_enum(BannerPosition) {
  static const EnumInfo info{"BannerPosition",
                             {{"Bottom", 0},
                              {"Top", 1},
                              {"TopLeft", 2},
                              {"TopRight", 3},
                              {"BottomLeft", 4},
                              {"BottomRight", 5},
                              {"Center", 6}}};
  return info;
}

// Translates by name because the two enums number their values differently: a plain cast would
// swap Bottom and Top. Center shares the final return with any value outside the enum.
admob::AdPosition to_admob(BannerPosition position) {
  switch (position) {
    case BannerPosition::Bottom:
      return admob::AdPosition::Bottom;
    case BannerPosition::Top:
      return admob::AdPosition::Top;
    case BannerPosition::TopLeft:
      return admob::AdPosition::TopLeft;
    case BannerPosition::TopRight:
      return admob::AdPosition::TopRight;
    case BannerPosition::BottomLeft:
      return admob::AdPosition::BottomLeft;
    case BannerPosition::BottomRight:
      return admob::AdPosition::BottomRight;
    case BannerPosition::Center:
      break;
  }
  return admob::AdPosition::Center;
}

const EnumInfo& describe_enum(BannerSize) {
  static const EnumInfo info{"BannerSize",
                             {{"Banner", 0},
                              {"SmartBanner", 1},
                              {"MediumRectangle", 2},
                              {"IABBanner", 3},
                              {"Leaderboard", 4}}};
  return info;
}

// Banner leaves the switch and shares the final return, so a number outside the enum also ends up
// as the standard banner size.
admob::AdSize to_admob(BannerSize size) {
  switch (size) {
    case BannerSize::Banner:
      break;
    case BannerSize::SmartBanner:
      return admob::AdSize::SmartBanner;
    case BannerSize::MediumRectangle:
      return admob::AdSize::MediumRectangle;
    case BannerSize::IABBanner:
      return admob::AdSize::IABBanner;
    case BannerSize::Leaderboard:
      return admob::AdSize::Leaderboard;
  }
  return admob::AdSize::Banner;
}

void AdMobAdsHandler::reflect(Reflect<AdMobAdsHandler>& r) {
  r.world_method("RequestBanner", &AdMobAdsHandler::RequestBanner)
      .world_method("RequestInterstitial", &AdMobAdsHandler::RequestInterstitial)
      .world_method("IsInterstitialReady", &AdMobAdsHandler::IsInterstitialReady)
      .world_method("ShowInterstitial", &AdMobAdsHandler::ShowInterstitial)
      .world_method("HideBanner", &AdMobAdsHandler::HideBanner)
      .world_method("DestroyBanner", &AdMobAdsHandler::DestroyBanner);
}

AdMobAdsHandler::State& AdMobAdsHandler::state(World& world) {
  return world.ensure<State>();
}

void AdMobAdsHandler::start() {
  State& s = state(world());
  // The flag lives in the world's State, not in the component, so a second handler in a later
  // scene does not initialise AdMob again. It is set before the client is looked up, so a start
  // that finds no client is not repeated either.
  if (s.started) return;
  s.started = true;
  auto* client = world().find_service<sdk::AdMobClient>();
  if (!client) return;
  const SceneAdIds& ids = SceneAdIds::of(world());
  if (ids.appId && !ids.appId->empty()) client->initialize(*ids.appId);
  world().dont_destroy_on_load(game_object());
  // Place and size must be in State before RequestBanner runs, since it reads them from there and
  // not from the scene's ids.
  s.adPosition = to_admob(ids.bannerPosition);
  s.adSize = to_admob(ids.bannerSize);
  RequestBanner(world());
  RequestInterstitial(world());
}

admob::AdRequest AdMobAdsHandler::build_request(World& world) {
  admob::AdRequest request;
  auto* config = world.find_service<Config>();
  // An unset test device, or a missing Config, gives an empty string, and the request then goes
  // out without a test device.
  std::string device = config ? config->text("ads.admob_test_device") : "";
  if (!device.empty()) request.add_test_device(std::move(device));
  return request;
}

void AdMobAdsHandler::RequestBanner(World& world) {
  State& s = state(world);
  auto* client = world.find_service<sdk::AdMobClient>();
  if (!client) return;
  s.bannerView = client->create_banner_view(SceneAdIds::of(world).bannerID, s.adSize, s.adPosition);
  // The handlers are attached before load_ad so that an event raised during loading already finds
  // them in place.
  attach_banner_log(world, s.bannerView->events);
  s.bannerView->load_ad(build_request(world));
}

void AdMobAdsHandler::RequestInterstitial(World& world) {
  State& s = state(world);
  auto* client = world.find_service<sdk::AdMobClient>();
  if (!client) return;
  s.interstitial = client->create_interstitial(SceneAdIds::of(world).interstitialID);
  attach_interstitial_log(world, s.interstitial->events);
  s.interstitial->load_ad(build_request(world));
}

bool AdMobAdsHandler::IsInterstitialReady(World& world) {
  State& s = state(world);
  // Asking has a side effect: if no loaded interstitial is held, a new request replaces the held
  // one and the answer for this call is false.
  if (s.interstitial && s.interstitial->is_loaded()) return true;
  RequestInterstitial(world);
  return false;
}

void AdMobAdsHandler::ShowInterstitial(World& world) {
  State& s = state(world);
  if (s.interstitial) s.interstitial->show();
  // Requests the next interstitial straight away, and does so even if there was none to show.
  RequestInterstitial(world);
}

void AdMobAdsHandler::HideBanner(World& world) {
  if (auto& view = state(world).bannerView) view->hide();
}

void AdMobAdsHandler::DestroyBanner(World& world) {
  if (auto& view = state(world).bannerView) view->destroy();
}

// The handlers outlive no world: the SDK's ad objects belong to the world's client.
void AdMobAdsHandler::attach_banner_log(World& world, admob::AdEvents& events) {
  Log* log = &world.log();
  events.loaded = [log] { log->info("HandleAdLoaded event received."); };
  events.failed_to_load = [log](const std::string& message) {
    log->info("HandleFailedToReceiveAd event received with message: " + message);
  };
  events.opening = [log] { log->info("HandleAdOpened event received"); };
  events.closed = [log] { log->info("HandleAdClosed event received"); };
  events.leaving_application = [log] { log->info("HandleAdLeftApplication event received"); };
}

void AdMobAdsHandler::attach_interstitial_log(World& world, admob::AdEvents& events) {
  // Captures the world rather than just its log, as the banner's handlers do, because the closed
  // handler needs it to request the next interstitial.
  World* w = &world;
  events.loaded = [w] { w->log().info("HandleInterstitialLoaded event received."); };
  events.failed_to_load = [w](const std::string& message) {
    w->log().info("HandleInterstitialFailedToLoad event received with message: " + message);
  };
  events.opening = [w] { w->log().info("HandleInterstitialOpened event received"); };
  events.closed = [w] {
    RequestInterstitial(*w);
    w->log().info("HandleInterstitialClosed event received");
  };
  events.leaving_application = [w] {
    w->log().info("HandleInterstitialLeftApplication event received");
  };
}

}  // namespace skycar
