/*
 * Calls the triggers of ShowAdsManager directly and checks what they log, which panels they leave
 * visible and whether an ad is on screen. Each test first sets the fill of a network or forces the
 * result of the next ad, then calls one trigger. Where log lines are judged, the log is cleared
 * just before the call, so that lines from the setup cannot satisfy or spoil a check.
 */
#include "ads/show_ads_manager.hpp"
#include "ads_fixture.hpp"

namespace skycar::testing {
namespace {

class ShowAdsManagerTest : public AdsTest {
 protected:
  void SetUp() override {
    ads().screen().set_seconds(0.1f);
    build_keeper();
    // The manager and both panels are made in one build scope, with the panels assigned and hidden
    // before it finishes. manager_ only borrows the component, which belongs to its object in the
    // world.
    World::BuildScope scope(world());
    GameObject& host = world().create_object("AdsTest");
    manager_ = &host.add_component<ShowAdsManager>();
    manager_->simple = world().create_object("simple");
    manager_->rewarded = world().create_object("rewarded");
    manager_->simple->set_active(false);
    manager_->rewarded->set_active(false);
    scope.finish();
  }
  ShowAdsManager& triggers() { return *manager_; }
  ShowAdsManager* manager_ = nullptr;
};

TEST_F(ShowAdsManagerTest, ARewardedRequestWithNothingReadyDoesAndLogsNothing) {
  step(2);
  ads().video_network().set_fill("rewardedVideo", false);
  ads().applovin().inventory().set_fill("rewarded", false);
  step(2);
  // The steps above may log the change of fill. An empty log afterwards means the trigger wrote no
  // line at all, not even a refusal.
  log->clear();
  triggers().ShowRewardedAd();
  step(2);
  EXPECT_FALSE(ads().screen().showing());
  EXPECT_TRUE(log->lines().empty());
}

TEST_F(ShowAdsManagerTest, OnlyAFinishedVideoPays) {
  step(2);
  struct Case {
    sdk::AdShowResult result;
    const char* line;
    bool paid;
  };
  for (Case c :
       {Case{sdk::AdShowResult::Failed, "The ad failed to be shown.", false},
        Case{sdk::AdShowResult::Skipped, "The ad was skipped before reaching the end.", false},
        Case{sdk::AdShowResult::Finished, "The ad was successfully shown.", true}}) {
    log->clear();
    ads().screen().force_next(c.result);
    triggers().ShowUnityRewardedAd();
    finish_ad();
    EXPECT_TRUE(has_log(c.line)) << c.line;
    // Comparing with paid checks both directions: the reward line must appear for Finished and
    // must be absent for Failed and Skipped.
    EXPECT_EQ(has_log("Reward Received"), c.paid) << c.line;
  }
}

TEST_F(ShowAdsManagerTest, ShowUnityWithNothingReadyLeavesBothPanelsHidden) {
  step(2);
  // Called first so that the rewarded panel is checked after a call that concerns it, not merely
  // in the hidden state SetUp gave it.
  triggers().EnableRewarded();
  ads().video_network().set_fill("", false);
  triggers().ShowUnity();
  EXPECT_FALSE(triggers().simple->active_self());
  EXPECT_FALSE(triggers().rewarded->active_self());
  ads().video_network().set_fill("", true);
  triggers().ShowUnity();
  EXPECT_TRUE(triggers().simple->active_self());
  EXPECT_TRUE(ads().screen().showing());
}

TEST_F(ShowAdsManagerTest, ChartBoostLogsItsCallAndThenOneAvailabilityLine) {
  step(2);
  struct Case {
    bool fill;
    const char* line;
    const char* not_line;
  };
  for (Case c : {Case{true, "ChartBoost Shown MainMenuStart", "ChartBoost not available"},
                 Case{false, "ChartBoost not available MainMenuStart", "ChartBoost Shown"}}) {
    // Ends the ad left by the case before, so that the second case starts with a clear screen.
    finish_ad();
    ads().chartboost().inventory().set_fill("MainMenuStart", c.fill);
    log->clear();
    triggers().ChartBoost();
    EXPECT_TRUE(has_log("ChartBoost MainMenuStart")) << c.line;
    EXPECT_TRUE(has_log(c.line)) << c.line;
    EXPECT_FALSE(has_log(c.not_line)) << c.line;
  }
}

}  // namespace
}  // namespace skycar::testing
