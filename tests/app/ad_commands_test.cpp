/*
 * Feeds ad commands to a script runner on a headless game and checks both the exit code and the
 * effect on the ad networks. Code 2 stands for a script error and 0 for a script that ran through.
 * The networks are read from the same world the runner drives, so a command's effect can be
 * checked directly after run() returns.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/game_host.hpp"
#include "app/script_runner.hpp"
#include "platform/sdk/ad_networks.hpp"
#include "platform/sdk/simulation.hpp"

namespace skycar {
namespace {

struct AdCommandsTest : ::testing::Test {
  // Members are initialised in the order they are declared, and each needs those before it: host
  // takes options, runner takes host and out, and ads comes from the host's world. Keep this
  // order.
  Options options = [] {
    Options o;
    o.headless = true;
    return o;
  }();
  GameHost host{options, GameHost::Front::Headless};
  std::ostringstream out;
  ScriptRunner runner{host, out};
  sdk::AdNetworks& ads = host.world().service<sdk::AdNetworks>();

  // Every call plays on the same host and adds to the same out, so state carries over and a
  // failure message also holds earlier output.
  int run(const std::string& script) {
    std::istringstream in(script);
    return runner.run(in);
  }
};

// Covers an unknown network, placement, state or result, and a missing state or result word.
TEST_F(AdCommandsTest, BadCommandsAreScriptErrors) {
  for (const char* script :
       {"ad vungle video empty\n", "ad videonet bonusVideo empty\n",
        "ad admob rewardedVideo ready\n", "ad chartboost Lobby empty\n", "ad applovin banner\n",
        "ad admob banner maybe\n", "ad-result won\n", "ad-result\n"}) {
    EXPECT_EQ(run(script), 2) << script << out.str();
  }
}

TEST_F(AdCommandsTest, FillAndOutcomeReachTheNetworks) {
  ASSERT_EQ(run("ad videonet default empty\n"
                "ad videonet rewardedVideo empty\n"
                "ad videonet rewardedVideo ready\n"
                "ad chartboost GameLoopEnd empty\n"
                "ad applovin rewarded empty\n"
                "ad admob interstitial empty\n"
                "ad-result failed\n"),
            0)
      << out.str();
  // "default" in the script reached the placement named "video". For rewardedVideo the later
  // "ready" overrides the earlier "empty".
  EXPECT_FALSE(sdk::Simulation::inventory(ads.video_network()).has_fill("video"));
  EXPECT_TRUE(sdk::Simulation::inventory(ads.video_network()).has_fill("rewardedVideo"));
  EXPECT_FALSE(ads.chartboost().has_interstitial(sdk::ChartboostLocation::GameLoopEnd));
  EXPECT_FALSE(sdk::Simulation::inventory(ads.applovin()).has_fill("rewarded"));
  EXPECT_FALSE(sdk::Simulation::inventory(ads.admob()).has_fill("interstitial"));

  ads.video_network().initialize("1234567", false);
  std::vector<sdk::AdShowResult> results;
  // The result set by ad-result in the earlier script waits for this show; the frame run
  // afterwards gives the callback time to deliver it.
  ads.video_network().show("rewardedVideo", [&](sdk::AdShowResult r) { results.push_back(r); });
  ASSERT_EQ(run("frames 1\n"), 0);
  EXPECT_EQ(results, std::vector{sdk::AdShowResult::Failed});
}

}  // namespace
}  // namespace skycar
