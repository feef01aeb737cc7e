/*
 * Checks the simulated AppLovin client, which reports by sending event strings to a named game
 * object instead of calling typed callbacks. The fixture creates that object with an EventRecorder
 * on it, sets the key, initialises the client and registers the object's name. Tests then load or
 * show an ad, step frames so that the events get delivered, and drain the recorder to compare the
 * exact sequence. Later tests cover failed loads, an inactive listener and a client without a key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/applovin/applovin_events.hpp"
#include "platform/sdk/simulation.hpp"
#include "sdk_fixture.hpp"

namespace skycar::sdk {
namespace {

struct EventRecorder : Behaviour<EventRecorder> {
  static constexpr std::string_view kClassName = "AppLovinEventRecorder";
  std::vector<std::string> events;
  void onAppLovinEventReceived(std::string event) { events.push_back(std::move(event)); }
  // Delivery goes by method name, so the string given here has to match the name the client sends
  // to; renaming the C++ method alone would not change it.
  static void reflect(Reflect<EventRecorder>& r) {
    r.method("onAppLovinEventReceived", &EventRecorder::onAppLovinEventReceived);
  }
};

struct AppLovinClientTest : testing::SdkTest {
  AppLovinClient& applovin = ads.applovin();
  EventRecorder& listener = world.create_object("AppLovinListener").add_component<EventRecorder>();

  AppLovinClientTest() {
    // The key has to be set before initialize_sdk, which leaves the client uninitialised when
    // there is none.
    applovin.set_sdk_key("test-key");
    applovin.initialize_sdk();
    applovin.set_listener("AppLovinListener");
  }
  // Returns the events since the last call and leaves the list empty, so each comparison covers
  // just the frames in between.
  std::vector<std::string> take_events() { return std::exchange(listener.events, {}); }
};

using Events = std::vector<std::string>;

TEST_F(AppLovinClientTest, FinishedRewardedVideoSendsTheRewardApprovalToTheListener) {
  applovin.load_rewarded_interstitial();
  EXPECT_TRUE(take_events().empty()) << "events arrive during a later frame";
  frames(1);
  EXPECT_EQ(take_events(), Events{"LOADEDREWARDED"});
  ASSERT_TRUE(applovin.is_rewarded_interstitial_ready());

  applovin.show_rewarded_interstitial();
  EXPECT_FALSE(applovin.is_rewarded_interstitial_ready()) << "a shown ad is used up";
  frames(1);
  EXPECT_EQ(take_events(), (Events{"DISPLAYEDREWARDED", "VIDEOBEGAN"}));
  // With the frame above this makes 180 frames, the 3 s a video runs, so the closing events fall
  // into this batch. The approval comes after the video stops and before the ad is hidden.
  frames(179);
  EXPECT_EQ(take_events(),
            (Events{"VIDEOSTOPPED", "REWARDAPPROVEDINFO|1|coins", "HIDDENREWARDED"}));
}

TEST_F(AppLovinClientTest, SkippedRewardedVideoIsNotApproved) {
  applovin.load_rewarded_interstitial();
  frames(1);
  take_events();
  ads.screen().force_next(AdShowResult::Skipped);
  applovin.show_rewarded_interstitial();
  // A forced skip ends the video without its running time, so two frames are enough for the whole
  // sequence. USERCLOSEDEARLY takes the place of the reward approval.
  frames(2);
  EXPECT_EQ(take_events(), (Events{"DISPLAYEDREWARDED", "VIDEOBEGAN", "VIDEOSTOPPED",
                                   "USERCLOSEDEARLY", "HIDDENREWARDED"}));
}

TEST_F(AppLovinClientTest, InterstitialIsPreloadedShownAndUsedUp) {
  applovin.preload_interstitial();
  frames(1);
  EXPECT_EQ(take_events(), Events{"LOADEDINTER"});
  applovin.show_interstitial();
  EXPECT_FALSE(applovin.has_preloaded_interstitial());
  frames(180);
  EXPECT_EQ(take_events(), (Events{"DISPLAYEDINTER", "HIDDENINTER"}));
  applovin.show_interstitial();  // nothing preloaded
  // The first show used up the preloaded ad, so the second one must not put anything on screen.
  EXPECT_FALSE(ads.screen().showing());
}

TEST_F(AppLovinClientTest, LoadsFailWithoutFillOrNetworkAndEmptyingExpiresLoadedAds) {
  applovin.load_rewarded_interstitial();
  applovin.preload_interstitial();
  frames(1);
  take_events();
  // Taking the fill away also expires the rewarded ad that was already loaded, while the
  // interstitial, whose fill is untouched, stays available.
  sdk::Simulation::inventory(applovin).set_fill(AppLovinClient::kRewarded, false);
  EXPECT_FALSE(applovin.is_rewarded_interstitial_ready());
  EXPECT_TRUE(applovin.has_preloaded_interstitial());

  applovin.load_rewarded_interstitial();
  frames(1);
  EXPECT_EQ(take_events(), Events{"LOADFAILED"});
  // Fill is restored first, so that the next LOADFAILED can come only from being offline.
  sdk::Simulation::inventory(applovin).set_fill(AppLovinClient::kRewarded, true);
  network.set_online(false);
  applovin.load_rewarded_interstitial();
  frames(1);
  EXPECT_EQ(take_events(), Events{"LOADFAILED"});
  EXPECT_FALSE(applovin.is_rewarded_interstitial_ready());
}

TEST_F(AppLovinClientTest, EventsGoToTheActiveObjectOfTheRegisteredName) {
  listener.game_object().set_active(false);
  applovin.preload_interstitial();
  frames(1);
  EXPECT_TRUE(take_events().empty());
  // Only the delivery of the event is lost; the ad itself loaded and can be shown.
  EXPECT_TRUE(applovin.has_preloaded_interstitial());
}

TEST_F(AppLovinClientTest, WithoutAnSdkKeyNothingStarts) {
  World other;
  auto& fresh = install_ad_networks(other).applovin();
  fresh.initialize_sdk();
  EXPECT_FALSE(fresh.is_initialized());
  fresh.load_rewarded_interstitial();
  other.step(1.0 / 60.0);
  EXPECT_FALSE(fresh.is_rewarded_interstitial_ready());
}

}  // namespace
}  // namespace skycar::sdk
