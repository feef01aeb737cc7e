/*
 * Drives ad placements in a test world against simulated ad networks, ping and connectivity, and
 * checks which network, if any, puts an ad on screen. Each test sets the saved AdsShow switch and
 * the fill of the networks, builds a placement on a hidden panel, then enables that panel. What
 * was shown is read back from the log, so the log has to be cleared before each enable that is
 * judged by itself. The loading panel and the counters on the placement and the shared state are
 * checked alongside.
 */
#include "ads/ads_calling_manager_vorn.hpp"
#include "ads/check_internet_connectivity.hpp"
#include "ads_fixture.hpp"
#include "platform/sdk/applovin/applovin_client.hpp"

namespace skycar::testing {
namespace {

using sdk::ChartboostLocation;

class PlacementTest : public AdsTest {
 protected:
  void SetUp() override {
    ads().screen().set_seconds(0.1f);
    build_keeper();
    step(2);
  }
  // A placement on a hidden panel; show() enables it, as the game shows its panel.
  AdsCallingManagerVorn& placement(AdLocation location) {
    // The scope stays open until the panel is inactive and the component's fields are set, so that
    // the placement is complete when finish() closes the build. Finishing earlier would expose a
    // placement without its location or loading panel.
    World::BuildScope scope(world());
    GameObject& panel = world().create_object("panel" + std::to_string(next_++));
    panel.set_active(false);
    auto& p = panel.add_component<AdsCallingManagerVorn>();
    p.adLocation = location;
    // The loading prefab builds an empty object; its name is what matters, since loading_panel()
    // searches for "loading".
    p.AdLoadingPannel = {"loading", [](GameObject&) {}};
    scope.finish();
    return p;
  }
  // Shows the panel and lets the delay and the ping run out.
  void show(AdsCallingManagerVorn& p) {
    // on_screen() and logged_line() then see this showing alone. Switching off first makes a
    // second show() of the same panel a fresh enable.
    log->clear();
    p.game_object().set_active(false);
    p.game_object().set_active(true);
    run_seconds(0.5);
  }
  // Compares the whole line, so a longer line that merely contains "MainMenu" does not count.
  bool logged_line(std::string_view text) {
    for (const auto& line : log->lines())
      if (line.text == text) return true;
    return false;
  }
  bool loading_panel() { return world().find_object("loading", false) != nullptr; }
  // Answers from the log, not from the screen. The first match in this order wins, so a log
  // holding both an AdMob and a Chartboost show reads "admob".
  std::string on_screen() {
    return has_log("[AdMob] show")        ? "admob"
           : has_log("[VideoAds] show")   ? "video"
           : has_log("[AppLovin] show")   ? "applovin"
           : has_log("[Chartboost] show") ? "chartboost"
                                          : "none";
  }
  void nothing_ready() {
    ads().admob().inventory().set_fill("interstitial", false);
    ads().video_network().set_fill("", false);
    ads().applovin().inventory().set_fill("interstitial", false);
    for (const auto& at : ads().chartboost().inventory().placements())
      ads().chartboost().inventory().set_fill(at, false);
    step(2);
  }
  int next_ = 0;
};

// AdsShow is not set here, so it counts as 0. The level end must come last: it shows nothing
// itself but stores AdsShow as 1, after which the other placements would no longer be held back.
TEST_F(PlacementTest, AFreshInstallShowsNothingUntilTheFirstLevelEndSwitchesAdsOn) {
  for (AdLocation at : {AdLocation::MainMenu, AdLocation::Selection, AdLocation::Pause}) {
    auto& p = placement(at);
    p.game_object().set_active(true);
    step();
    EXPECT_FALSE(loading_panel());
    run_seconds(0.5);
    EXPECT_EQ(on_screen(), "none");
    EXPECT_FALSE(ads().screen().showing());
  }
  show(placement(AdLocation::GameEnd));
  EXPECT_FALSE(ads().screen().showing());
  EXPECT_EQ(store.get_int("AdsShow", 0), 1);
  EXPECT_EQ(shared().adsCount, 1);
}

// The first showing only counts the arrival (adsCount 1) and sets isMainMenuEnd; the second brings
// AdMob. With CB_Promotion on, the third goes to Chartboost instead.
TEST_F(PlacementTest, TheMainMenuShowsFromItsSecondArrivalOfARun) {
  store.set_int("AdsShow", 1);
  step(2);
  auto& menu = placement(AdLocation::MainMenu);
  show(menu);
  EXPECT_EQ(on_screen(), "none");
  EXPECT_EQ(shared().adsCount, 1);
  EXPECT_TRUE(menu.isMainMenuEnd);
  show(menu);
  EXPECT_EQ(on_screen(), "admob");
  EXPECT_TRUE(logged_line("MainMenu"));
  finish_ad();

  shared().CB_Promotion = true;
  step(2);
  show(menu);
  EXPECT_EQ(on_screen(), "chartboost");
  EXPECT_FALSE(logged_line("MainMenu"));
}

TEST_F(PlacementTest, TheLevelEndWalksTheRemotePriorities) {
  store.set_int("AdsShow", 1);
  shared().AdPriority = {3, 1, 0, 2, 4};
  shared().CB_Promotion = true;
  nothing_ready();
  ads().video_network().set_fill("", true);
  ads().video_network().initialize("1234567", false);
  // Taken after nothing_ready() and its steps, so that only requests made by the level end itself
  // can raise the number.
  std::size_t admob_requests = ads().admob().requests().size();
  auto& end = placement(AdLocation::GameEnd);
  show(end);
  EXPECT_EQ(on_screen(), "video");
  EXPECT_EQ(end.count, 0);
  EXPECT_GT(ads().admob().requests().size(), admob_requests);  // asked to reload
  EXPECT_TRUE(end.isGameLoopEnd);
}

// count belongs to the component and survives switching the panel off and on. After four failed
// tries the second show() finds count still at 4 and shows nothing, although a video is now ready.
TEST_F(PlacementTest, WithNothingReadyTheChainStopsAtFourForTheRestOfTheSceneLoad) {
  store.set_int("AdsShow", 1);
  nothing_ready();
  auto& end = placement(AdLocation::GameEnd);
  show(end);
  EXPECT_EQ(end.count, 4);
  EXPECT_FALSE(ads().screen().showing());
  ads().video_network().set_fill("", true);
  ads().video_network().initialize("1234567", false);
  show(end);
  EXPECT_EQ(on_screen(), "none");
  EXPECT_EQ(end.count, 4);
}

// All networks are ready, yet a first priority of 4 shows nothing and leaves count at 0: the chain
// does not move on to the next priority, unlike a known network with no ad.
TEST_F(PlacementTest, AnUnknownNetworkNumberEndsTheChainAtOnce) {
  store.set_int("AdsShow", 1);
  shared().AdPriority[0] = 4;
  all_networks_ready();
  auto& end = placement(AdLocation::GameEnd);
  show(end);
  EXPECT_EQ(on_screen(), "none");
  EXPECT_EQ(end.count, 0);
}

TEST_F(PlacementTest, WithoutPromotionTheSelectionGoesStraightToAdmob) {
  store.set_int("AdsShow", 1);
  std::size_t caches = 0;
  auto& selection = placement(AdLocation::Selection);
  show(selection);
  EXPECT_EQ(on_screen(), "admob");
  EXPECT_FALSE(has_log("[Chartboost]"));
  EXPECT_FALSE(loading_panel());
  (void)caches;
}

TEST_F(PlacementTest, ThePingCountsOnlineUpTo119Milliseconds) {
  store.set_int("AdsShow", 1);
  struct Case {
    int ms;
    const char* shown;
  };
  // The two cases sit on either side of the limit: 119 ms still brings an ad, 120 ms counts as
  // offline. Each gets a new placement, and finish_ad() clears the screen for the next.
  for (Case c : {Case{119, "admob"}, Case{120, "none"}}) {
    ping.set_default(c.ms);
    auto& pause = placement(AdLocation::Pause);
    ads().video_network().set_fill("", false);
    ads().applovin().inventory().set_fill("interstitial", false);
    show(pause);
    EXPECT_EQ(on_screen(), c.shown) << c.ms;
    EXPECT_FALSE(loading_panel()) << c.ms;
    finish_ad();
  }
}

TEST_F(PlacementTest, ASilentPingTimesOutInRealTimeAndRemovesTheLoadingPanel) {
  store.set_int("AdsShow", 1);
  ping.set_default(std::nullopt);
  // At this scale 1.5 seconds of play are only 0.00015 seconds of game time, so a timeout counted
  // in scaled time would leave the panel up.
  world().time().set_time_scale(0.0001f);  // the level-end freeze
  auto& end = placement(AdLocation::GameEnd);
  end.game_object().set_active(true);
  step();
  EXPECT_TRUE(loading_panel());
  run_seconds(1.2);
  EXPECT_TRUE(loading_panel());  // still waiting for the ping
  run_seconds(0.3);
  EXPECT_FALSE(loading_panel());
  EXPECT_FALSE(ads().screen().showing());
}

TEST_F(PlacementTest, ACheckAskedForWhileAnotherRunsAnswersFalseAtOnce) {
  store.set_int("AdsShow", 1);
  ping.set_default(std::nullopt);
  auto* check = CheckInternetConnectivity::Instance(world());
  ASSERT_NE(check, nullptr);
  // With no answer from the ping this check stays busy, so the placement's own check is refused.
  // The panel is gone within 0.4 seconds, while a real timeout, as in the test above, takes more
  // than 1.2.
  check->CheckInternetConnection({});
  ASSERT_TRUE(check->busy);
  auto& pause = placement(AdLocation::Pause);
  pause.game_object().set_active(true);
  step();
  EXPECT_TRUE(loading_panel());
  run_seconds(0.4);
  EXPECT_FALSE(loading_panel());
}

TEST_F(PlacementTest, OfflineAtEnableThereIsNoLoadingPanelAndNoAd) {
  store.set_int("AdsShow", 1);
  // Must come before show(), because the connection is looked at when the panel is enabled.
  network.set_online(false);
  auto& pause = placement(AdLocation::Pause);
  show(pause);
  EXPECT_FALSE(loading_panel());
  EXPECT_EQ(on_screen(), "none");
}

}  // namespace
}  // namespace skycar::testing
