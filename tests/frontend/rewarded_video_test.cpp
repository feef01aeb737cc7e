/*
 * Plays rewarded videos from the menus on the simulated ad networks and checks what they pay. A
 * test makes a network ready, clicks a video button, ends the ad with finish_ad() or close_ad(),
 * then reads the result from the store, the log and the buttons on show. An AppLovin reward also
 * takes a second path: its event goes by name to a relay object, which passes an approval on to
 * DataHandler::RewardedAdWatched. The network has to be ready before the click, because a click
 * with no video to show does nothing.
 */
#include <string>

#include "frontend/data_handler.hpp"
#include "frontend/level_selection.hpp"
#include "frontend/reward_grants.hpp"
#include "frontend_fixture.hpp"
#include "platform/sdk/applovin/applovin_events.hpp"
#include "platform/sdk/simulation.hpp"
#include "state/game_data.hpp"
#include "state/reward_store_flags.hpp"

namespace skycar::testing {
namespace {

// Stands in for the ad layer's AppLovin adapter: an approved reward reaches the shared
// reward routine.
class AppLovinRewardRelay : public Behaviour<AppLovinRewardRelay> {
 public:
  static constexpr std::string_view kClassName = "AppLovinRewardRelay";
  static void reflect(Reflect<AppLovinRewardRelay>& r) {
    // Events are sent to a named object and method, so the handler has to be registered under
    // exactly this name.
    r.method(std::string(sdk::applovin::kEventMethod), &AppLovinRewardRelay::on_event);
  }
  void on_event(const std::string& event) {
    // Searches within the text, so an approval is recognised with other text around it; other
    // events are dropped.
    if (event.find(sdk::applovin::kRewardApproved) != std::string::npos)
      DataHandler::RewardedAdWatched(world());
  }
};

class RewardedVideoTest : public FrontendTest {
 protected:
  void video_network_ready() { ads().video_network().initialize("1234567", true); }
  // AppLovin started, its listener in place and a rewarded interstitial loaded.
  void applovin_ready() {
    GameObject& relay = world().create_object("AppLovinRelay");
    relay.add_component<AppLovinRewardRelay>();
    // Keeps the listener through scene loads, so an approval that comes after one still finds it.
    world().dont_destroy_on_load(relay);
    auto& applovin = ads().applovin();
    applovin.set_sdk_key("test-key");
    applovin.initialize_sdk();
    // Must match the name given to create_object() above.
    applovin.set_listener("AppLovinRelay");
    applovin.load_rewarded_interstitial();
    step(2);
    // A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
    ASSERT_TRUE(applovin.is_rewarded_interstitial_ready());
  }
  LevelSelection& levels() { return *world().find_first<LevelSelection>(); }
  int level_unlock() { return store.get_int("levelUnlock", 1); }
  int slot_progress(int slot) { return GameData::Instance(world())->GetWatchedVideo(slot); }
};

TEST_F(RewardedVideoTest, OnlyAVideoWatchedToTheEndUnlocksALevel) {
  video_network_ready();
  open_level_selection();
  struct Case {
    sdk::AdShowResult outcome;
    int unlocked;
    const char* line;
  };
  // The paying case comes last because the cases share one store: Failed and Skipped leave
  // levelUnlock at 1 with BtnLocked4 on show, then Finished raises it to 4 and hides the lock.
  for (auto c : {Case{sdk::AdShowResult::Failed, 1, "The ad failed to be shown."},
                 Case{sdk::AdShowResult::Skipped, 1, "The ad was skipped before reaching the end."},
                 Case{sdk::AdShowResult::Finished, 4, "The ad was successfully shown."}}) {
    ads().screen().force_next(c.outcome);
    ASSERT_EQ(click("BtnVideo4"), ui::ClickOutcome::Clicked);
    finish_ad();
    EXPECT_TRUE(has_log(c.line));
    EXPECT_EQ(level_unlock(), c.unlocked) << c.line;
    EXPECT_EQ(shown("BtnLocked4"), c.unlocked == 1) << c.line;
  }
  EXPECT_EQ(DataHandler::get_adType(world()), LevelSelection::kRewardKind);
}

TEST_F(RewardedVideoTest, NeitherNetworkReadyDoesNothing) {
  sdk::Simulation::set_fill(ads().video_network(), "rewardedVideo",
                            false);  // the ad layer started it
  open_level_selection();
  ASSERT_EQ(click("BtnVideo4"), ui::ClickOutcome::Clicked);
  EXPECT_FALSE(ads().screen().showing());
  finish_ad();
  EXPECT_EQ(level_unlock(), 1);
  EXPECT_FALSE(has_log("The ad"));
}

TEST_F(RewardedVideoTest, AppLovinUnlocksTheLevelWhenItApprovesTheReward) {
  applovin_ready();
  open_level_selection();
  ASSERT_EQ(click("BtnVideo3"), ui::ClickOutcome::Clicked);
  ASSERT_TRUE(ads().screen().showing());
  step(30);
  EXPECT_EQ(level_unlock(), 1) << "granted before the video was watched";
  finish_ad();
  EXPECT_EQ(level_unlock(), 3);
  EXPECT_FALSE(shown("BtnLocked3"));
  EXPECT_EQ(slot_progress(1), 1);  // the approval reached the shared reward routine too
}

TEST_F(RewardedVideoTest, AnAppLovinVideoClosedEarlyGrantsNothingNowOrLater) {
  applovin_ready();
  open_level_selection();
  ASSERT_EQ(click("BtnVideo3"), ui::ClickOutcome::Clicked);
  close_ad();
  step();
  EXPECT_EQ(level_unlock(), 1);
  // A grant left waiting could be paid by the next reward, so the test sends one below and expects
  // levelUnlock to stay at 1.
  EXPECT_FALSE(RewardGrants::of(world()).waiting());
  // A later reward from anywhere else pays only its own way.
  DataHandler::RewardedAdWatched(world());
  EXPECT_EQ(level_unlock(), 1);
}

TEST_F(RewardedVideoTest, TheFreeModeVideoOffersFreeModeFromThenOn) {
  video_network_ready();
  ASSERT_EQ(click("btn_Play"), ui::ClickOutcome::Clicked);
  step();
  ASSERT_EQ(click("btnPlay"), ui::ClickOutcome::Clicked);
  step();
  EXPECT_TRUE(shown("btnFreeModeVideo"));
  EXPECT_FALSE(shown("btnFreeMode"));
  ASSERT_EQ(click("btnFreeModeVideo"), ui::ClickOutcome::Clicked);
  finish_ad();
  EXPECT_EQ(store.get_int("freeModeVideo", 0), 1);
  EXPECT_TRUE(has_log("Video Watched"));
  // The new launch shares only the store with the old one, so the swapped buttons must come from
  // the saved freeModeVideo flag.
  relaunch();
  ASSERT_EQ(click("btn_Play"), ui::ClickOutcome::Clicked);
  step();
  ASSERT_EQ(click("btnPlay"), ui::ClickOutcome::Clicked);
  EXPECT_TRUE(shown("btnFreeMode"));
  EXPECT_FALSE(shown("btnFreeModeVideo"));
}

TEST_F(RewardedVideoTest, TheVehiclePanelsVideoPaysItsCoinsAndCountsForTheSlot) {
  video_network_ready();
  store.set_int("coins", 10);
  ASSERT_EQ(click("btn_Play"), ui::ClickOutcome::Clicked);
  step();
  ASSERT_EQ(click("BtnRewardedVideo"), ui::ClickOutcome::Clicked);
  finish_ad();
  EXPECT_TRUE(has_log("Call 3"));
  // 10 coins at the start plus 50 for the video.
  EXPECT_EQ(store.get_int("coins", 0), 60);
  EXPECT_EQ(slot_progress(1), 1);
}

TEST_F(RewardedVideoTest, ARewardWithNoCoinStoreOpenChangesNothing) {
  ASSERT_TRUE(load("GamePlay"));
  RewardStoreFlags::of(world()).watchVideo = 0;  // slot 0 would pay on every video
  DataHandler::RewardedAdWatched(world());
  EXPECT_TRUE(has_log("Reward Received"));
  EXPECT_EQ(store.get_int("coins", 0), 0);
  // Looks for the key itself, since a stored 0 would read the same as no entry.
  EXPECT_FALSE(store.has_key("GetWatchVideo0"));
}

}  // namespace
}  // namespace skycar::testing
