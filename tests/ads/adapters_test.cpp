/*
 * Drives the ad adapters against simulated networks and reads the results from the log, the
 * recorded requests, the audio and the world's clock. AdaptersTest builds the keeper and runs two
 * frames before each of its tests, so they begin with the adapters started and an AdMob
 * interstitial loaded. AppLovin is driven by handing event texts to its handler, while the other
 * networks are asked for ads and finish_ad() steps until the ad has left the screen.
 */
#include "ads/app_lovin_ads_handler.hpp"
#include "ads/chart_boost_listeners.hpp"
#include "ads/unity_ads.hpp"
#include "ads_fixture.hpp"
#include "frontend/data_handler.hpp"
#include "platform/sdk/applovin/applovin_events.hpp"
#include "platform/sdk/chartboost/chartboost_client.hpp"
#include "platform/sdk/simulation.hpp"

namespace skycar::testing {
namespace {

class AdaptersTest : public AdsTest {
 protected:
  // Ads of 0.1 s keep the number of frames finish_ad() has to run small.
  void SetUp() override {
    ads().screen().set_seconds(0.1f);
    build_keeper();
    step(2);
  }
  AppLovinAdsHandler& applovin() { return *world().find_first<AppLovinAdsHandler>(); }
  std::size_t admob_requests(std::string_view format) {
    std::size_t n = 0;
    for (const auto& r : sdk::Simulation::requests(ads().admob())) n += r.format == format;
    return n;
  }
  std::size_t rewarded_loads() {
    std::size_t n = 0;
    for (const auto& line : log->lines()) n += line.text.find("LOADFAILED") != std::string::npos;
    return n;
  }
};

// The game's enum and AdMob's number Bottom and Top the other way round, so a plain cast would
// send a bottom banner to the top. The literal 1 and 0 pin AdMob's own values, which a comparison
// by name wouldn't notice.
TEST(BannerPosition, TheFirstTwoAreSwappedAgainstAdmobsNumbering) {
  using P = sdk::admob::AdPosition;
  const std::pair<BannerPosition, P> kMap[] = {
      {BannerPosition::Bottom, P::Bottom},         {BannerPosition::Top, P::Top},
      {BannerPosition::TopLeft, P::TopLeft},       {BannerPosition::TopRight, P::TopRight},
      {BannerPosition::BottomLeft, P::BottomLeft}, {BannerPosition::BottomRight, P::BottomRight},
      {BannerPosition::Center, P::Center},
  };
  for (auto [game, admob] : kMap) EXPECT_EQ(to_admob(game), admob);
  EXPECT_EQ(static_cast<int>(to_admob(BannerPosition::Bottom)), 1);
  EXPECT_EQ(static_cast<int>(to_admob(BannerPosition::Top)), 0);
}

TEST_F(AdaptersTest, AtStartAdmobShowsTheConfiguredBannerAndLoadsAnInterstitial) {
  auto& s = AdMobAdsHandler::state(world());
  EXPECT_EQ(s.adPosition, sdk::admob::AdPosition::Bottom);
  EXPECT_TRUE(s.bannerView && s.bannerView->visible());
  EXPECT_TRUE(AdMobAdsHandler::IsInterstitialReady(world()));
  for (const auto& r : sdk::Simulation::requests(ads().admob()))
    EXPECT_EQ(r.test_devices.size(),
              world().service<Config>().has("ads.admob_test_device") ? 1u : 0u);
}

// The ids reach AdMob through the scene's one value, whichever of the two starts first.
TEST_F(AdsTest, AdmobStartedBeforeTheIdContainerStillAsksWithTheScenesIds) {
  {
    World::BuildScope scope(world());
    world().create_object("AdMobAdsHandler").add_component<AdMobAdsHandler>();
    scope.finish();
  }
  step(2);
  {
    World::BuildScope scope(world());
    auto& ids = world().create_object("ids").add_component<AdsIdsContainer>();
    ids.adMobBanner = "ca-app-pub-1/11";
    ids.adMobInterstitial = "ca-app-pub-1/22";
    ids.bannerPosition = BannerPosition::Top;
    scope.finish();
  }
  // Both requests are made only now, so a handler that had copied the ids at its start would send
  // the wrong ones.
  AdMobAdsHandler::RequestBanner(world());
  AdMobAdsHandler::RequestInterstitial(world());
  auto& s = AdMobAdsHandler::state(world());
  EXPECT_EQ(s.bannerView->unit_id(), "ca-app-pub-1/11");
  EXPECT_EQ(s.interstitial->unit_id(), "ca-app-pub-1/22");
}

TEST_F(AdaptersTest, ShowingAnAdmobInterstitialRequestsTwiceAroundTheShow) {
  std::size_t before = admob_requests("interstitial");
  // From n requests, the show brings the count to n + 1 at once and the close to n + 2, the second
  // arriving during finish_ad().
  AdMobAdsHandler::ShowInterstitial(world());
  EXPECT_EQ(admob_requests("interstitial"), before + 1);  // right after the show
  finish_ad();
  EXPECT_EQ(admob_requests("interstitial"), before + 2);  // and when it closes
  EXPECT_TRUE(has_log("HandleInterstitialClosed event received"));
}

TEST_F(AdaptersTest, ReadinessWithNothingLoadedRequestsEachTimeAndKeepsTheLast) {
  // Also makes the interstitial loaded at the start count as not ready, so the checks below start
  // from nothing.
  sdk::Simulation::inventory(ads().admob()).set_fill("interstitial", false);
  step(2);
  std::size_t before = admob_requests("interstitial");
  EXPECT_FALSE(AdMobAdsHandler::IsInterstitialReady(world()));
  auto first = AdMobAdsHandler::state(world()).interstitial;
  EXPECT_FALSE(AdMobAdsHandler::IsInterstitialReady(world()));
  EXPECT_EQ(admob_requests("interstitial"), before + 2);
  EXPECT_NE(AdMobAdsHandler::state(world()).interstitial, first);
  step(2);
  EXPECT_TRUE(has_log("HandleInterstitialFailedToLoad event received with message: No fill"));
}

TEST_F(AdaptersTest, AnAppLovinRewardWhileOfflineGrantsNothing) {
  network.set_online(false);
  applovin().onAppLovinEventReceived("REWARDAPPROVEDINFO|1|coins");
  EXPECT_FALSE(has_log("Reward Received"));
  EXPECT_EQ(stored("a"), "<absent>");
  network.set_online(true);
  applovin().onAppLovinEventReceived("REWARDAPPROVEDINFO|1|coins");
  EXPECT_TRUE(has_log("Reward Received"));
  EXPECT_EQ(stored("a"), "rewarded ad is called");
}

TEST_F(AdaptersTest, AppLovinReloadsAfterAHundredFailuresOnlyOnceTheMenuIsActive) {
  // Empty scenes under the names the config gives for menu and gameplay; which one is active is
  // what counts here.
  world().scenes().add("MainMenu", [](World&) {});
  world().scenes().add("GamePlay", [](World&) {});
  load("GamePlay");
  sdk::Simulation::inventory(ads().applovin()).set_fill("rewarded", false);
  auto& handler = applovin();
  // One failure more than the hundred: count stops at the budget while the game is outside the
  // menu.
  for (int i = 0; i < 101; ++i) handler.onAppLovinEventReceived("LOADFAILED");
  EXPECT_EQ(handler.count, AppLovinAdsHandler::kReloadBudget);
  load("MainMenu");
  handler.onAppLovinEventReceived("LOADEDINTER");
  EXPECT_EQ(handler.count, 0);
}

TEST_F(AdaptersTest, AppLovinVideosMuteTheGameWhileTheyPlay) {
  struct Case {
    const char* event;
    float volume;
  };
  // The order matters, as each case starts from the volume the one before left. LOADEDINTER comes
  // last, at volume 1, to show that a mere load doesn't mute.
  for (Case c : {Case{"DISPLAYEDINTER", 0.f}, Case{"HIDDENINTER", 1.f}, Case{"VIDEOBEGAN", 0.f},
                 Case{"VIDEOSTOPPED", 1.f}, Case{"LOADEDINTER", 1.f}}) {
    applovin().onAppLovinEventReceived(c.event);
    EXPECT_EQ(audio->master_volume(), c.volume) << c.event;
  }
}

TEST_F(AdaptersTest, AnEmptyZoneShowsTheDefaultPlacement) {
  auto& unity = *world().find_first<UnityAds>();
  unity.ShowAd("");
  EXPECT_TRUE(has_log("[VideoAds] show video"));
  finish_ad();
  EXPECT_TRUE(has_log("Ad Finished. Rewarding player..."));
  sdk::Simulation::set_fill(ads().video_network(), "interstitial", false);
  // Cleared after the first ad, so an empty log means the unfilled request wrote nothing at all.
  log->clear();
  unity.ShowInterstitial();
  step(2);
  EXPECT_FALSE(ads().screen().showing());
  EXPECT_TRUE(log->lines().empty());
}

TEST_F(AdaptersTest, AChartboostInterstitialHoldsTheAudioUntilItCloses) {
  auto& chartboost = ads().chartboost();
  chartboost.show_interstitial(sdk::ChartboostLocation::GameLoopEnd);
  step();
  EXPECT_TRUE(has_log("didDisplayInterstitial: GameLoopEnd"));
  // The interstitial pauses the audio itself; the rewarded video further down does not and leaves
  // the sound merely held.
  EXPECT_TRUE(audio->paused());
  finish_ad();
  EXPECT_FALSE(audio->paused());
  chartboost.show_rewarded_video(sdk::ChartboostLocation::Default);
  step();
  EXPECT_FALSE(audio->paused());
  EXPECT_TRUE(audio->held());  // only by the app's suspension behind the ad
  finish_ad();
  EXPECT_TRUE(has_log("didCompleteRewardedVideo: reward"));
}

TEST_F(AdaptersTest, AFullScreenAdSuspendsTheGameWithoutTouchingItsTimeScale) {
  world().time().set_time_scale(0.0001f);
  ads().video_network().show("video");
  step();
  double game_time = world().time().time();
  // Shorter than the ad's 0.1 s, so the ad is still on screen for the checks.
  run_seconds(0.05);
  EXPECT_TRUE(world().time().suspended());
  // An exact comparison: even at a scale of 0.0001 a running clock would have moved a little.
  EXPECT_EQ(world().time().time(), game_time);
  EXPECT_FLOAT_EQ(world().time().time_scale(), 0.0001f);
  EXPECT_TRUE(audio->held());
  EXPECT_FALSE(audio->paused());
  finish_ad();
  EXPECT_FALSE(world().time().suspended());
  EXPECT_FALSE(audio->held());
  step();
  EXPECT_GT(world().time().time(), game_time);
}

}  // namespace
}  // namespace skycar::testing
