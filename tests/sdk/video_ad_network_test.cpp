/*
 * Checks the video ad network, where a show names a placement and its result comes back through a
 * callback during a later frame. The fixture initialises the network and collects results in a
 * list, so a test can tell a missing result from a repeated one. Tests step frames to let an ad
 * run its 3 s, or end it early through the close button or a forced outcome. They also cover
 * placements without fill, overlapping shows, owners destroyed during an ad, scene changes and
 * banners.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdk/simulation.hpp"
#include "platform/ui/ui_query.hpp"
#include "sdk_fixture.hpp"

namespace skycar::sdk {
namespace {

struct VideoAdNetworkTest : testing::SdkTest {
  VideoAdNetwork& video = ads.video_network();
  std::vector<AdShowResult> results;

  VideoAdNetworkTest() { video.initialize("1234567", false); }
  AdResultCallback record() {
    return [this](AdShowResult r) { results.push_back(r); };
  }
};

// An empty component, needed only as an owner that a result callback can be tied to and that can
// be destroyed.
struct Owner : Behaviour<Owner> {
  static constexpr std::string_view kClassName = "VideoAdTestOwner";
};

TEST_F(VideoAdNetworkTest, ReadyVideoFinishesAfterItsRealTimeWhileTheClockStandsStill) {
  // Stops the game clock, as a paused game would. The ad must still run out, since it counts real
  // time, while world time stays at 0 to the end.
  world.time().set_time_scale(0.f);
  frames(1);
  ASSERT_TRUE(video.is_ready(VideoAdNetwork::kRewardedVideo));
  video.show(VideoAdNetwork::kRewardedVideo, record());
  EXPECT_EQ(ui::label_text(world, AdScreen::kTextName), "Advertisement");

  frames(179);  // 2.98 s of real time
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(ad_on_screen());
  frames(1);  // 3 s
  EXPECT_EQ(results, std::vector{AdShowResult::Finished});
  EXPECT_FALSE(ad_on_screen());
  EXPECT_TRUE(log->contains("[VideoAds] show rewardedVideo"));
  // Runs on well past the end to show that the callback fires once and is not repeated in later
  // frames.
  frames(200);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(world.time().time(), 0.0);
}

TEST_F(VideoAdNetworkTest, ClosingEarlyIsSkipped) {
  video.show(VideoAdNetwork::kRewardedVideo, record());
  frames(30);
  EXPECT_EQ(ui::click_button(world, AdScreen::kCloseName), ui::ClickOutcome::Clicked);
  // The click only marks the ad as closed; the callback waits for the next step.
  EXPECT_TRUE(results.empty()) << "results arrive during a frame";
  frames(1);
  EXPECT_EQ(results, std::vector{AdShowResult::Skipped});
  EXPECT_FALSE(ad_on_screen());
}

TEST_F(VideoAdNetworkTest, ForcedOutcomeAppliesToTheNextVideoOnly) {
  for (auto forced : {AdShowResult::Failed, AdShowResult::Skipped, AdShowResult::Finished}) {
    results.clear();
    ads.screen().force_next(forced);
    video.show(VideoAdNetwork::kInterstitial, record());
    // A forced failure never reaches the screen, while a forced skip comes on and is gone after a
    // frame.
    EXPECT_EQ(ads.screen().showing(), forced != AdShowResult::Failed) << to_string(forced);
    frames(1);
    // After one frame Failed and Skipped have reported, but Finished has to play its full time
    // first, hence 0 results until the 200 frames below.
    EXPECT_EQ(results.size(), forced == AdShowResult::Finished ? 0u : 1u) << to_string(forced);
    frames(200);
    EXPECT_EQ(results, std::vector{forced}) << to_string(forced);
  }
  results.clear();
  // Nothing is forced any more, so the default placement must play to its natural end.
  video.show({}, record());
  frames(200);
  EXPECT_EQ(results, std::vector{AdShowResult::Finished});
}

TEST_F(VideoAdNetworkTest, PlacementNotReadyFailsWithoutShowing) {
  EXPECT_TRUE(sdk::Simulation::set_fill(video, VideoAdNetwork::kRewardedVideo, false));
  // set_fill tells whether the placement exists, so an unknown name returns false and changes
  // nothing that is_ready reports below.
  EXPECT_FALSE(sdk::Simulation::set_fill(video, "bonusVideo", false));
  EXPECT_FALSE(video.is_ready(VideoAdNetwork::kRewardedVideo));
  EXPECT_TRUE(video.is_ready(VideoAdNetwork::kVideo));
  video.show(VideoAdNetwork::kRewardedVideo, record());
  // The failure is not reported from inside show(); the callback still waits for the next frame.
  EXPECT_FALSE(ad_on_screen());
  frames(1);
  EXPECT_EQ(results, std::vector{AdShowResult::Failed});

  // The default placement is "video".
  sdk::Simulation::set_fill(video, {}, false);
  EXPECT_FALSE(video.is_ready(VideoAdNetwork::kVideo));
  EXPECT_FALSE(video.is_ready("noSuchPlacement"));
}

TEST_F(VideoAdNetworkTest, NothingIsReadyBeforeInitialisation) {
  World other;
  auto& fresh = install_ad_networks(other).video_network();
  EXPECT_FALSE(fresh.is_ready(VideoAdNetwork::kVideo));
  fresh.initialize("", false);
  EXPECT_FALSE(fresh.is_initialized());
  fresh.initialize("42", true);
  EXPECT_TRUE(fresh.is_ready(VideoAdNetwork::kVideo));
}

TEST_F(VideoAdNetworkTest, SecondShowWhileOnePlaysFails) {
  video.show(VideoAdNetwork::kVideo, record());
  std::vector<AdShowResult> second;
  video.show(VideoAdNetwork::kRewardedVideo, [&](AdShowResult r) { second.push_back(r); });
  frames(1);
  EXPECT_EQ(second, std::vector{AdShowResult::Failed});
  // The refused show must neither end the running ad nor use its callback; that one reports after
  // its own 3 s.
  EXPECT_TRUE(results.empty());
  frames(180);
  EXPECT_EQ(results, std::vector{AdShowResult::Finished});
}

TEST_F(VideoAdNetworkTest, ResultForAComponentGoneMeanwhileIsDropped) {
  GameObject& menu = world.create_object("menu");
  Owner& owner = menu.add_component<Owner>();
  // This overload ties the callback to a component. The ad plays on after the owner is destroyed,
  // but its result is dropped, so the callback cannot reach a dead object.
  video.show(VideoAdNetwork::kRewardedVideo, owner, record());
  world.destroy(menu);
  frames(200);
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(ad_on_screen());
}

TEST_F(VideoAdNetworkTest, AdSurvivesASceneSwitch) {
  world.scenes().add("Next", [](World&) {});
  video.show(VideoAdNetwork::kRewardedVideo, record());
  // The switch happens while the ad is on, so both the ad and its pending callback have to outlive
  // the old scene.
  world.load_scene("Next");
  frames(180);
  EXPECT_EQ(results, std::vector{AdShowResult::Finished});
}

TEST_F(VideoAdNetworkTest, BannerPlacementShowsABannerUntilHidden) {
  video.show(VideoAdNetwork::kBanner, record());
  EXPECT_TRUE(video.banner_visible());
  // A banner does not occupy the ad screen, and its result is Finished after one frame although
  // the banner stays visible.
  EXPECT_FALSE(ads.screen().showing());
  frames(1);
  EXPECT_EQ(results, std::vector{AdShowResult::Finished});
  video.hide_banner();
  EXPECT_FALSE(video.banner_visible());
}

}  // namespace
}  // namespace skycar::sdk
