#pragma once

#include <memory>

#include "platform/core/system.hpp"
#include "platform/sdk/ad_network.hpp"
#include "platform/sdk/admob/admob_client.hpp"
#include "platform/sdk/applovin/applovin_client.hpp"
#include "platform/sdk/chartboost/chartboost_client.hpp"
#include "platform/sdk/common/ad_screen.hpp"
#include "platform/sdk/common/main_thread_queue.hpp"
#include "platform/sdk/videonet/video_ad_network.hpp"

namespace skycar::sdk {

// The ad network clients of one world and the screen their ads play on. Each frame, before
// the game's own steps, it advances the ad on screen and delivers what the networks have
// to report, so every result and event reaches the game on the main thread during a frame.
class AdNetworks : public System {
 public:
  explicit AdNetworks(World& world);
  ~AdNetworks() override;

  VideoAdNetwork& video_network() { return *video_; }
  AppLovinClient& applovin() { return *applovin_; }
  AdMobClient& admob() { return *admob_; }
  ChartboostClient& chartboost() { return *chartboost_; }
  AdScreen& screen() { return screen_; }
  MainThreadQueue& main_thread() { return queue_; }

  void begin_frame(World& world) override;

 private:
  friend class Simulation;

  MainThreadQueue queue_;
  AdScreen screen_;
  CallJournal journal_;
  std::shared_ptr<VideoAdNetwork> video_;
  std::shared_ptr<AppLovinClient> applovin_;
  std::shared_ptr<AdMobClient> admob_;
  std::shared_ptr<ChartboostClient> chartboost_;
};

// Adds the ad networks to the world once (later calls return the ones there) and registers
// each client as a service. The configuration value "ads.simulated_ad_seconds", when present,
// sets how long an ad plays.
AdNetworks& install_ad_networks(World& world);

// The world's network of that id: a client of the installed networks, or for AdMob the live
// wrapper component that holds its unit ids. None when the world has no such network.
AdNetwork* find_network(World& world, NetworkId id);

}  // namespace skycar::sdk
