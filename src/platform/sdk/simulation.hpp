#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/sdk/ad_networks.hpp"

namespace skycar::sdk {

// What tests and the console's ad commands may do to the simulated networks beyond what a game
// asks of a real SDK: the fill of each placement, the requests sent, the ad objects made last
// and the call journal. The clients keep these out of their own surface.
class Simulation {
 public:
  static AdInventory& inventory(AdMobClient& client) { return client.inventory_; }
  static AdInventory& inventory(AppLovinClient& client) { return client.inventory_; }
  // Fill per location, by location name.
  static AdInventory& inventory(ChartboostClient& client) { return client.inventory_; }
  static const AdInventory& inventory(const VideoAdNetwork& network) { return network.inventory_; }
  // Fill per placement; "" names the default placement. False for an unknown placement.
  static bool set_fill(VideoAdNetwork& network, std::string_view placement, bool fill);

  // The latest requests AdMob was sent (at most AdMobClient::kRememberedRequests), oldest first.
  static const std::vector<AdMobClient::Request>& requests(const AdMobClient& client) {
    return client.requests_.items();
  }
  // The banner view and interstitial made last, while the game still holds them.
  static std::shared_ptr<admob::BannerView> latest_banner_view(const AdMobClient& client) {
    return client.latest_banner_.lock();
  }
  static std::shared_ptr<admob::InterstitialAd> latest_interstitial(const AdMobClient& client) {
    return client.latest_interstitial_.lock();
  }

  static CallJournal& journal(AdNetworks& networks) { return networks.journal_; }
};

}  // namespace skycar::sdk
