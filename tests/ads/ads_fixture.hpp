#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ad_id_cipher.hpp"
#include "ads/admob_ads_handler.hpp"
#include "ads/ads_calling_manager.hpp"
#include "ads/ads_ids_container.hpp"
#include "platform/sdk/ad_networks.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/ping_scripted.hpp"
#include "platform/services/remote_settings.hpp"
#include "platform/world/audio_system.hpp"
#include "support/world_fixture.hpp"

namespace skycar::testing {

inline constexpr const char* kPackage = "com.skycar.flyingcar";
inline constexpr const char* kAdIdsUrl = "http://ads.test/ad-ids.json";
inline constexpr const char* kRemoteUrl = "http://ads.test/remote.json";
inline constexpr const char* kPingAddress = "192.0.2.1";

// Plain ids of one app's record, as the encoder tool reads them.
struct PlainIds {
  std::string unity = "3456789";
  std::string banner = "ca-app-pub-1234567890123456/1111111111";
  std::string interstitial = "ca-app-pub-1234567890123456/2222222222";
  std::string rewarded = "ca-app-pub-1234567890123456/3333333333";
  std::string app = "ca-app-pub-1234567890123456~4444444444";
};

// One record of the server's list, scrambled; `fields` is extra JSON text inside the braces.
std::string server_record(const std::string& bundle, const PlainIds& ids = {},
                          const std::string& fields = "");
// The server's wrapped list: {"AdIds":[records...]}.
std::string server_list(const std::vector<std::string>& records);

// A headless world with the ad networks, the app, a scripted ping, remote settings and the ad
// layer's classes. `build_keeper` puts the game's kept ad object into the world.
class AdsTest : public ::testing::Test, public WorldFixture {
 protected:
  AdsTest();
  ~AdsTest() override;

  // A fresh install launched: empty store, log and network answers, a new world.
  void fresh();
  void build_keeper();
  // The download served with `body` (status 200) and the keeper built; runs a few frames.
  void download(const std::string& body, int frames = 3);

  sdk::AdNetworks& ads() { return world().service<sdk::AdNetworks>(); }
  AdsCallingManager& manager() { return *AdsCallingManager::AdsInstance(world()); }
  AdsIdsContainer::Shared& shared() { return AdsIdsContainer::shared(world()); }
  std::string stored(const char* key) { return store.get_string(key, "<absent>"); }
  // Everything loaded that can be: the video network started, loads answered.
  void all_networks_ready();
  void finish_ad();

  ScriptedPing ping{20};
  std::unique_ptr<BasicApp> app;
  std::unique_ptr<RemoteSettings> remote;
  AudioSystem* audio = nullptr;

 private:
  void install();
};

}  // namespace skycar::testing
