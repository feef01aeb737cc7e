/*
 * Checks the simulated Chartboost client, which reports to listener objects and keeps its ads by
 * location. Recorder turns each callback it overrides into a string of event and location, and the
 * fixture registers it for the length of a test. Tests cache or show at a location, step frames,
 * and take the recorded strings to compare them in order. The question whether an ad may be
 * displayed is asked inside the show call, while the outcomes arrive in later frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/simulation.hpp"
#include "sdk_fixture.hpp"

namespace skycar::sdk {
namespace {

using Events = std::vector<std::string>;

struct Recorder : ChartboostListener {
  Events events;
  // The answer given to should_display_interstitial; false lets a test decline an ad before it
  // reaches the screen.
  bool allow = true;
  void add(std::string what, ChartboostLocation l) {
    events.push_back(what + ":" + std::string(to_string(l)));
  }
  void did_cache_interstitial(ChartboostLocation l) override { add("cache", l); }
  void did_fail_to_load_interstitial(ChartboostLocation l, ChartboostError e) override {
    add("fail", l);
    // add() has just appended the entry, so the error goes onto its end, giving for example
    // "fail:Static:NoAdFound".
    events.back() += ":" + std::string(to_string(e));
  }
  bool should_display_interstitial(ChartboostLocation l) override {
    add("should", l);
    return allow;
  }
  void did_display_interstitial(ChartboostLocation l) override { add("display", l); }
  void did_close_interstitial(ChartboostLocation l) override { add("close", l); }
  void did_dismiss_interstitial(ChartboostLocation l) override { add("dismiss", l); }
  void did_complete_rewarded_video(ChartboostLocation l, int reward) override {
    add("complete" + std::to_string(reward), l);
  }
  void did_close_rewarded_video(ChartboostLocation l) override { add("closeVideo", l); }
};

struct ChartboostClientTest : testing::SdkTest {
  ChartboostClient& chartboost = ads.chartboost();
  Recorder listener;

  ChartboostClientTest() { chartboost.add_listener(listener); }
  // The client calls this very object, not a copy, so it has to be unregistered before the
  // listener member is destroyed.
  ~ChartboostClientTest() override { chartboost.remove_listener(listener); }
  Events take() { return std::exchange(listener.events, {}); }
};

constexpr auto kEnd = ChartboostLocation::MainMenuEnd;

TEST_F(ChartboostClientTest, CachingAnswersDuringALaterFrame) {
  // An interstitial counts as available here without an earlier cache call; only the answer to
  // caching needs a frame.
  EXPECT_TRUE(chartboost.has_interstitial(kEnd));
  chartboost.cache_interstitial(kEnd);
  EXPECT_TRUE(take().empty());
  frames(1);
  EXPECT_EQ(take(), Events{"cache:MainMenuEnd"});

  sdk::Simulation::inventory(chartboost).set_fill("GameLoopEnd", false);
  EXPECT_FALSE(chartboost.has_interstitial(ChartboostLocation::GameLoopEnd));
  chartboost.cache_interstitial(ChartboostLocation::GameLoopEnd);
  frames(1);
  EXPECT_EQ(take(), Events{"fail:GameLoopEnd:NoAdFound"});
  network.set_online(false);
  chartboost.cache_interstitial(kEnd);
  frames(1);
  EXPECT_EQ(take(), Events{"fail:MainMenuEnd:InternetUnavailable"});
}

TEST_F(ChartboostClientTest, ShownInterstitialReportsItsWayAcrossTheScreen) {
  chartboost.show_interstitial(kEnd);
  // No frame has run since the show, so the listener was asked synchronously; display, close and
  // dismiss follow below.
  EXPECT_EQ(take(), Events{"should:MainMenuEnd"});
  EXPECT_FALSE(chartboost.has_interstitial(kEnd)) << "the cached ad is on screen";
  frames(180);
  EXPECT_EQ(take(), (Events{"display:MainMenuEnd", "close:MainMenuEnd", "dismiss:MainMenuEnd"}));
  EXPECT_TRUE(chartboost.has_interstitial(kEnd)) << "cached again after the show";
}

TEST_F(ChartboostClientTest, ShowFailuresAndDeclinedDisplay) {
  sdk::Simulation::inventory(chartboost).set_fill("Static", false);
  chartboost.show_interstitial(ChartboostLocation::Static);
  frames(1);
  EXPECT_EQ(take(), Events{"fail:Static:NoAdFound"});

  listener.allow = false;
  chartboost.show_interstitial(kEnd);
  EXPECT_FALSE(ads.screen().showing());
  listener.allow = true;

  ads.video_network().initialize("1", false);
  ads.video_network().show();
  // The video network's ad occupies the screen, which all the clients share.
  chartboost.show_interstitial(kEnd);
  frames(1);
  // The one "should" stems from the declined show, which reports no failure. The blocked show
  // fails without asking the listener at all.
  EXPECT_EQ(take(), (Events{"should:MainMenuEnd", "fail:MainMenuEnd:ImpressionAlreadyVisible"}));
}

TEST_F(ChartboostClientTest, RewardedVideoCompletesOnlyWhenFinished) {
  ads.screen().force_next(AdShowResult::Skipped);
  chartboost.show_rewarded_video(ChartboostLocation::Default);
  // One frame is enough to end the skipped video, so the second show is not blocked by the first.
  frames(1);
  chartboost.show_rewarded_video(ChartboostLocation::Default);
  frames(180);
  // The first closeVideo belongs to the skipped video, which has no completion. The finished one
  // reports completion with a reward of 1 and then closes.
  EXPECT_EQ(take(), (Events{"closeVideo:Default", "complete1:Default", "closeVideo:Default"}));
}

TEST_F(ChartboostClientTest, RemovedListenerHearsNothing) {
  // The fixture's destructor removes the listener again, so remove_listener must accept one that
  // is no longer registered.
  chartboost.remove_listener(listener);
  chartboost.cache_interstitial(kEnd);
  frames(1);
  EXPECT_TRUE(take().empty());
}

}  // namespace
}  // namespace skycar::sdk
