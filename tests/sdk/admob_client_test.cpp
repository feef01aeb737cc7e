/*
 * Checks the simulated AdMob client for interstitials, banners and rewarded videos, and the
 * AdMobWrapper component on top of it. A load is only requested by load_ad; its outcome arrives
 * through the ad's event callbacks when the world steps a later frame, so the tests alternate
 * calls with frames(). The fixture turns those callbacks into a list of strings, which lets a test
 * compare content and order at once. Fill, connectivity and the outcome of a show are forced
 * through the simulation, the network and the ad screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/admob/admob_wrapper.hpp"
#include "platform/sdk/simulation.hpp"
#include "platform/ui/panel.hpp"
#include "sdk_fixture.hpp"

namespace skycar::sdk {
namespace {

using Events = std::vector<std::string>;

struct AdMobClientTest : testing::SdkTest {
  AdMobClient& admob = ads.admob();
  Events events;

  // Hooks an ad's callbacks up to the shared events list. The lambdas capture the fixture, so ads
  // recorded one after another write to the same list and a test clears it between rounds.
  void record(admob::AdEvents& e) {
    e.loaded = [this] { events.push_back("loaded"); };
    e.failed_to_load = [this](const std::string& m) { events.push_back("failed: " + m); };
    e.opening = [this] { events.push_back("opening"); };
    e.closed = [this] { events.push_back("closed"); };
  }
};

TEST_F(AdMobClientTest, InterstitialLoadsDuringALaterFrameAndIsUsedUpByShowing) {
  auto ad = admob.create_interstitial("ca-app-pub-1/2");
  record(ad->events);
  ad->load_ad(admob::AdRequest{}.add_test_device("device-1"));
  // The request has been made but no frame has run yet, so the ad must not count as loaded.
  EXPECT_FALSE(ad->is_loaded());
  frames(1);
  EXPECT_EQ(events, Events{"loaded"});
  ASSERT_TRUE(ad->is_loaded());
  ASSERT_EQ(sdk::Simulation::requests(admob).size(), 1u);
  EXPECT_EQ(sdk::Simulation::requests(admob)[0].unit_id, "ca-app-pub-1/2");
  EXPECT_EQ(sdk::Simulation::requests(admob)[0].test_devices, Events{"device-1"});

  ad->show();
  // Showing uses the ad up at once, before the closed event; another show needs another load_ad.
  EXPECT_FALSE(ad->is_loaded());
  // 180 frames of 1/60 s make the 3 s an ad stays on screen, so closed has arrived by the end.
  frames(180);
  EXPECT_EQ(events, (Events{"loaded", "opening", "closed"}));
}

TEST_F(AdMobClientTest, LoadFailuresCarryTheirMessage) {
  struct Case {
    std::string unit_id;
    bool fill;
    bool online;
    std::string event;
  };
  for (const auto& c : {Case{"ca-app-pub-1/2", false, true, "failed: No fill"},
                        Case{"ca-app-pub-1/2", true, false, "failed: Network Error"},
                        Case{"", true, true, "failed: Invalid request: no ad unit id"}}) {
    events.clear();
    // Each row sets both fill and connectivity, so the offline state left by the second row cannot
    // leak into the third.
    sdk::Simulation::inventory(admob).set_fill(AdMobClient::kInterstitial, c.fill);
    network.set_online(c.online);
    auto ad = admob.create_interstitial(c.unit_id);
    record(ad->events);
    ad->load_ad({});
    frames(1);
    EXPECT_EQ(events, Events{c.event});
    EXPECT_FALSE(ad->is_loaded());
  }
}

TEST_F(AdMobClientTest, BannerShowsOnceLoadedAtItsPosition) {
  auto banner =
      admob.create_banner_view("ca-app-pub-1/3", admob::AdSize::Banner, admob::AdPosition::Bottom);
  banner->load_ad({});
  EXPECT_FALSE(banner->visible());
  frames(1);
  ASSERT_TRUE(banner->visible());
  auto* strip = world.find_object("adMobBannerStrip")->get_component<ui::Panel>();
  auto rect = strip->screen_rect();
  // y grows downwards, so a strip at the bottom has its lower edge, y + h, exactly at the
  // reference height.
  EXPECT_FLOAT_EQ(rect.y + rect.h, ui::kReferenceHeight);
  EXPECT_FLOAT_EQ(rect.w, 320.f);
  banner->hide();
  EXPECT_FALSE(banner->visible());
  banner->show();
  EXPECT_TRUE(banner->visible());
  banner.reset();  // dropping the view leaves the banner on screen
  EXPECT_NE(world.find_object("adMobBanner", false), nullptr);
}

TEST_F(AdMobClientTest, RewardedVideoRewardsOnlyAFinishedVideo) {
  auto& video = admob.rewarded_video();
  record(video.events);
  std::vector<double> rewards;
  video.rewarded = [&](const admob::Reward& r) { rewards.push_back(r.amount); };
  // Both rounds produce the same three events, so the events alone cannot tell a finished video
  // from a skipped one; only the rewarded callback does.
  for (auto outcome : {AdShowResult::Skipped, AdShowResult::Finished}) {
    events.clear();
    video.load_ad({}, "ca-app-pub-1/4");
    frames(1);
    ASSERT_TRUE(video.is_loaded());
    ads.screen().force_next(outcome);
    video.show();
    frames(180);
    EXPECT_EQ(events, (Events{"loaded", "opening", "closed"}));
  }
  // Two videos were shown but there is one entry: the skipped round added nothing and the finished
  // one added 1.0.
  EXPECT_EQ(rewards, std::vector<double>{1.0});
}

TEST_F(AdMobClientTest, WrapperRequestsTheNextInterstitialAfterEveryShow) {
  auto& wrapper = world.create_object("ads").add_component<AdMobWrapper>();
  wrapper.interstitial_id = "ca-app-pub-1/2";
  // Nothing is loaded yet, so this show only logs, but it still requests an interstitial, which is
  // why one is ready a frame later without an explicit request.
  wrapper.show_interstitial();
  EXPECT_TRUE(log->contains("AdMob interstitial not loaded"));
  frames(1);
  EXPECT_TRUE(wrapper.has_interstitial());
  wrapper.show_interstitial();
  EXPECT_TRUE(ads.screen().showing());
  // One request came from the failed show and one from the successful show, made while its ad is
  // still on screen.
  EXPECT_EQ(sdk::Simulation::requests(admob).size(), 2u);
  frames(1);
  EXPECT_TRUE(wrapper.has_interstitial()) << "the next one loads while the ad plays";
}

// A game left running for hours keeps only the latest requests, the newest among them.
TEST_F(AdMobClientTest, RemembersOnlyTheLatestRequests) {
  auto ad = admob.create_interstitial("ca-app-pub-1/2");
  // Three times the limit plus the marked request below forces old entries to be dropped.
  const std::size_t asked = 3 * AdMobClient::kRememberedRequests;
  for (std::size_t i = 0; i < asked; ++i) ad->load_ad(admob::AdRequest{});
  ad->load_ad(admob::AdRequest{}.add_test_device("last"));
  const auto& requests = sdk::Simulation::requests(admob);
  EXPECT_LE(requests.size(), AdMobClient::kRememberedRequests);
  // The bounds leave room for dropping old entries in blocks: the list may shrink below the limit,
  // but at least the newer half has to survive.
  EXPECT_GT(requests.size(), AdMobClient::kRememberedRequests / 2);
  EXPECT_EQ(requests.back().test_devices, Events{"last"});
}

}  // namespace
}  // namespace skycar::sdk
