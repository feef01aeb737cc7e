/*
 * Builds the ad network clients around one shared queue, screen and journal, and finds a network
 * by its id. install_ad_networks creates the set and publishes the clients as services; from then
 * on begin_frame drives them, and find_network looks the set up again through the world.
 */
#include "platform/sdk/ad_networks.hpp"

#include "platform/sdk/admob/admob_wrapper.hpp"
#include "platform/services/config.hpp"

namespace skycar::sdk {

AdNetworks::AdNetworks(World& world) : screen_(world) {
  SdkContext context{world, queue_, screen_, journal_};
  video_ = std::make_shared<VideoAdNetwork>(context);
  applovin_ = std::make_shared<AppLovinClient>(context);
  admob_ = std::make_shared<AdMobClient>(context);
  chartboost_ = std::make_shared<ChartboostClient>(context);
}

AdNetworks::~AdNetworks() = default;

void AdNetworks::begin_frame(World&) {
  // The screen steps before the queue runs, so whatever the step queues goes out in the same
  // frame.
  screen_.step();
  queue_.run();
}

AdNetworks& install_ad_networks(World& world) {
  // A repeated call ends here, so the services are not provided twice and the ad length is not
  // read again.
  if (auto* existing = world.find_service<AdNetworks>()) return *existing;
  auto& networks = world.add_system(std::make_unique<AdNetworks>(world));
  world.provide<VideoAdNetwork>(networks.video_network());
  world.provide<AppLovinClient>(networks.applovin());
  world.provide<AdMobClient>(networks.admob());
  world.provide<ChartboostClient>(networks.chartboost());
  if (auto* config = world.find_service<Config>();
      config && config->has("ads.simulated_ad_seconds"))
    networks.screen().set_seconds(static_cast<float>(config->number("ads.simulated_ad_seconds")));
  return networks;
}

}  // namespace skycar::sdk

namespace skycar::sdk {

AdNetwork* find_network(World& world, NetworkId id) {
  // AdMobClient is not an AdNetwork, but its wrapper component is, so this lookup does not depend
  // on AdNetworks being installed.
  if (id == NetworkId::AdMob) return world.find_first<AdMobWrapper>();
  auto* networks = world.find_service<AdNetworks>();
  if (!networks) return nullptr;
  switch (id) {
    case NetworkId::Chartboost:
      return &networks->chartboost();
    case NetworkId::VideoNetwork:
      return &networks->video_network();
    case NetworkId::AppLovin:
      return &networks->applovin();
    case NetworkId::AdMob:
      break;
  }
  return nullptr;
}

}  // namespace skycar::sdk
