/*
 * Checks which network serves each request to the ad manager, mostly from the log lines the AdMob
 * and video simulations write when they show an ad. SetUp() downloads this app's ids, starts the
 * video network and waits out the start-up banner, so that no delayed banner disturbs a test. The
 * turns are counters reached through the world: for static ads 0 means AdMob and 1 the video
 * network, for banners it is the other way round.
 */
#include "ads_fixture.hpp"
#include "platform/sdk/simulation.hpp"

namespace skycar::testing {
namespace {

// The ad manager with this app's ids stored and both networks loaded.
class DispatchTest : public AdsTest {
 protected:
  void SetUp() override {
    ads().screen().set_seconds(0.1f);
    download(server_list({server_record(kPackage)}));
    all_networks_ready();
    run_seconds(2.1);  // past the start-up banner
  }
  // Which network put an ad on screen for the request; "none" if nothing came.
  std::string shown_by(void (AdsCallingManager::*request)()) {
    // Lines left by an earlier request would name the wrong network.
    log->clear();
    (manager().*request)();
    std::string who = has_log("[AdMob] show")      ? "admob"
                      : has_log("[VideoAds] show") ? "video"
                                                   : "none";
    finish_ad();
    step(2);  // the next AdMob ad loads
    return who;
  }
};

TEST_F(DispatchTest, StaticAndRewardedRequestsShareOneTurn) {
  using M = AdsCallingManager;
  // Counted from 0, static request 2 takes AdMob, so rewarded request 3 gets the video network and
  // static request 4 AdMob again; each request moves the one turn on, whatever its kind.
  const std::pair<void (M::*)(), const char*> kSequence[] = {
      {&M::ShowStaticAd, "admob"},   {&M::ShowStaticAd, "video"}, {&M::ShowStaticAd, "admob"},
      {&M::ShowRewardedAd, "video"}, {&M::ShowStaticAd, "admob"}, {&M::ShowRewardedAd, "video"},
  };
  int n = 0;
  for (auto [request, expected] : kSequence)
    EXPECT_EQ(shown_by(request), expected) << "request " << n++;
}

TEST_F(DispatchTest, UnityFirstWithNoRewardedVideoFallsToVideoThenToStatic) {
  manager().isRewardedAdPeriorityMatters = true;
  manager().rewardedAdPriority = {AdPriority::Unity, AdPriority::Admob};
  sdk::Simulation::set_fill(ads().video_network(), "rewardedVideo", false);
  sdk::Simulation::inventory(ads().admob()).set_fill("rewarded", false);
  log->clear();
  manager().ShowRewardedAd();
  EXPECT_TRUE(has_log("[VideoAds] show video"));
  finish_ad();

  // Now neither a rewarded ad nor a video is left, so the request ends at the static ad, whose
  // turn goes from 1 to 0.
  sdk::Simulation::set_fill(ads().video_network(), "video", false);
  AdsCallingManager::set_staticAdNum(world(), 1);  // the static turn starts with the video network
  log->clear();
  manager().ShowRewardedAd();
  EXPECT_TRUE(has_log("[VideoAds] show interstitial"));
  EXPECT_EQ(AdsCallingManager::get_staticAdNum(world()), 0);
}

TEST_F(DispatchTest, BannerPriorityAdmobNeverAsksTheVideoNetwork) {
  manager().isBannerAdPeriorityMatters = true;
  manager().bannerAdPriority = {AdPriority::Admob, AdPriority::Unity};
  ads().video_network().hide_banner();  // the start-up one
  // Asked twice, because with alternating turns one of two requests would reach the video network.
  manager().ShowBannerAd();
  manager().ShowBannerAd();
  EXPECT_FALSE(ads().video_network().banner_visible());
  EXPECT_TRUE(manager().admobAdsManager->banner()->visible());
}

TEST_F(DispatchTest, BannerTurnsAlternateStartingWithTheVideoNetwork) {
  AdsCallingManager::set_bannerAdNum(world(), 0);
  // Hidden first, so that a visible AdMob banner below can only come from the second request.
  manager().admobAdsManager->hide_banner();
  manager().ShowBannerAd();
  step();
  EXPECT_TRUE(ads().video_network().banner_visible());
  EXPECT_EQ(AdsCallingManager::get_bannerAdNum(world()), 1);
  manager().ShowBannerAd();
  EXPECT_TRUE(manager().admobAdsManager->banner()->visible());
  EXPECT_EQ(AdsCallingManager::get_bannerAdNum(world()), 0);
}

TEST_F(DispatchTest, EveryRequestStopsAtTheGuardWithAnotherAppsIds) {
  // Only the bundle id changes; the ids themselves stay in the store, yet each of the four
  // requests is refused.
  store.set_string("BundleId", "com.other.game");
  using M = AdsCallingManager;
  const std::pair<void (M::*)(), const char*> kGuards[] = {
      {&M::ShowStaticAd, "Static Ads Can't be shown as ID's don't found"},
      {&M::ShowVideoAd, "Video Ads Can't be shown as ID's don't found"},
      {&M::ShowRewardedAd, "Rewarded Ads Can't be shown as ID's don't found"},
      {&M::ShowBannerAd, "Banner Ads Can't be shown as ID's don't found"},
  };
  for (auto [request, line] : kGuards) {
    log->clear();
    (manager().*request)();
    EXPECT_TRUE(has_log(line)) << line;
    EXPECT_FALSE(ads().screen().showing()) << line;
  }
  // With the right id back, being offline alone is enough for the same refusal.
  store.set_string("BundleId", kPackage);
  network.set_online(false);
  log->clear();
  manager().ShowStaticAd();
  EXPECT_TRUE(has_log("Static Ads Can't be shown as ID's don't found"));
}

TEST_F(DispatchTest, ALaterCopyOfTheManagersObjectRemovesItself) {
  AdsCallingManager* first = &manager();
  // The second build puts another whole keeper into the world; one frame later the manager and the
  // id container are single again.
  build_keeper();
  step();
  EXPECT_EQ(&manager(), first);
  EXPECT_EQ(world().find_all<AdsCallingManager>().size(), 1u);
  EXPECT_EQ(world().find_all<AdsIdsContainer>().size(), 1u);
}

}  // namespace
}  // namespace skycar::testing
