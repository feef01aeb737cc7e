/*
 * Sends show, preload and ready requests through the shared AdNetwork interface and checks what
 * reaches the ad clients behind it. The fixture adds an AdMobWrapper to the world and starts the
 * video network and AppLovin before a test body runs. The table test looks a network up by id,
 * calls it with a format and placement, and reads the call journal to see which operation was
 * recorded. The other tests change the simulated fill to steer readiness and check how numbers map
 * to network ids.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/sdk/admob/admob_wrapper.hpp"
#include "platform/sdk/simulation.hpp"
#include "sdk_fixture.hpp"

namespace skycar::sdk {
namespace {

struct AdNetworkTest : testing::SdkTest {
  AdNetworkTest() {
    auto& wrapper = world.create_object("wrapper").add_component<AdMobWrapper>();
    wrapper.banner_id = wrapper.interstitial_id = wrapper.rewarded_id = "unit";
    ads.video_network().initialize("1234567", true);
    ads.applovin().set_sdk_key("key");
    ads.applovin().initialize_sdk();
    // Comes last so that whatever the setup calls above left in the journal is gone before a test
    // starts counting.
    Simulation::journal(ads).reset();
  }
};

// Each network answers the one interface with its own calls: the format and placement reach
// the right operation of its SDK.
TEST_F(AdNetworkTest, EveryNetworkMapsFormatAndPlacementToItsOwnCalls) {
  struct Case {
    NetworkId id;
    AdFormat format;
    const char* placement;
    const char* network;
    const char* show;     // the call a show makes
    const char* preload;  // the call a preload makes, or "" for none
  };
  using F = AdFormat;
  const Case kCases[] = {
      {NetworkId::VideoNetwork, F::Interstitial, "", "videonet", "show:video", ""},
      {NetworkId::VideoNetwork, F::Interstitial, "interstitial", "videonet", "show:interstitial",
       ""},
      {NetworkId::VideoNetwork, F::Rewarded, "", "videonet", "show:rewardedVideo", ""},
      {NetworkId::VideoNetwork, F::Banner, "", "videonet", "show:banner", ""},
      {NetworkId::AppLovin, F::Interstitial, "", "applovin", "show_interstitial",
       "preload_interstitial"},
      {NetworkId::AppLovin, F::Rewarded, "", "applovin", "show_rewarded_interstitial",
       "load_rewarded_interstitial"},
      {NetworkId::Chartboost, F::Interstitial, "GameLoopEnd", "chartboost",
       "show_interstitial:GameLoopEnd", "cache_interstitial:GameLoopEnd"},
      {NetworkId::Chartboost, F::Rewarded, "", "chartboost", "show_rewarded_video:Default",
       "cache_rewarded_video:Default"},
      {NetworkId::AdMob, F::Interstitial, "", "admob", "show_interstitial", "request_interstitial"},
      {NetworkId::AdMob, F::Rewarded, "", "admob", "show_rewarded", "request_rewarded"},
  };
  for (const Case& c : kCases) {
    const std::string label = std::string(c.network) + " " + c.show;
    AdNetwork* network = find_network(world, c.id);
    ASSERT_NE(network, nullptr) << label;
    EXPECT_EQ(network->id(), c.id) << label;
    CallJournal& journal = Simulation::journal(ads);
    // Clearing per row makes the expected count exactly 1, so a show recorded twice fails just
    // like one not recorded.
    journal.reset();
    network->show(c.format, c.placement);
    EXPECT_EQ(journal.count(c.network, c.show), 1) << label << ": " << journal.summary(c.network);
    if (*c.preload == '\0') continue;
    // An AdMob show asks for the next interstitial by itself and so already records one
    // request_interstitial; without this second reset the preload would bring that count to 2.
    journal.reset();
    network->preload(c.format, c.placement);
    EXPECT_EQ(journal.count(c.network, c.preload), 1)
        << label << ": " << journal.summary(c.network);
  }
}

TEST_F(AdNetworkTest, ReadinessFollowsEachNetworksFill) {
  frames(3);
  // Fill is set per placement: with rewardedVideo switched off, the interstitial format must stay
  // ready.
  Simulation::set_fill(ads.video_network(), VideoAdNetwork::kRewardedVideo, false);
  AdNetwork& video = *find_network(world, NetworkId::VideoNetwork);
  EXPECT_TRUE(video.ready(AdFormat::Interstitial));
  EXPECT_FALSE(video.ready(AdFormat::Rewarded));
  AdNetwork& chartboost = *find_network(world, NetworkId::Chartboost);
  Simulation::inventory(ads.chartboost()).set_fill("Static", false);
  EXPECT_FALSE(chartboost.ready(AdFormat::Interstitial, "Static"));
  EXPECT_FALSE(chartboost.ready(AdFormat::Banner));  // Chartboost has no banners
}

TEST(NetworkIds, OnlyTheFourRemoteNumbersNameANetwork) {
  EXPECT_EQ(network_of_number(0), NetworkId::Chartboost);
  EXPECT_EQ(network_of_number(1), NetworkId::AdMob);
  EXPECT_EQ(network_of_number(2), NetworkId::VideoNetwork);
  EXPECT_EQ(network_of_number(3), NetworkId::AppLovin);
  // -1 and 4 lie just outside the valid range 0 to 3. An unknown number gives nullopt instead of
  // falling back to some network.
  for (int number : {-1, 4, 99}) EXPECT_EQ(network_of_number(number), std::nullopt) << number;
}

}  // namespace
}  // namespace skycar::sdk
