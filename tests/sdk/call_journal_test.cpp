/*
 * Checks two records kept for the ad clients: the call journal, which counts requests by network
 * and name, and the ad screen's list of ads that actually came on. The first test runs a table of
 * calls and compares each count before and after. The others show ads through several clients, or
 * on the screen directly, and read back the list. A request that puts nothing on screen still
 * counts in the journal but does not enter that list.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/sdk/admob/admob_wrapper.hpp"
#include "sdk_fixture.hpp"

namespace skycar::sdk {
namespace {

struct CallJournalTest : testing::SdkTest {
  CallJournal& journal = ads.journal();
};

TEST_F(CallJournalTest, EachRequestIsCountedUnderItsNetworkAndName) {
  auto& wrapper = world.create_object("wrapper").add_component<AdMobWrapper>();
  wrapper.banner_id = wrapper.interstitial_id = wrapper.rewarded_id = "unit";
  struct Case {
    // The lambdas capture the test's locals and fixture by reference, so they run against the same
    // wrapper and clients, and one row can affect the counts of a later row.
    std::function<void()> call;
    const char* network;
    const char* name;
  };
  using L = ChartboostLocation;
  for (const Case& c : {
           Case{[&] { wrapper.request_interstitial(); }, "admob", "request_interstitial"},
           Case{[&] { wrapper.request_banner(); }, "admob", "request_banner"},
           Case{[&] { wrapper.request_rewarded_video(); }, "admob", "request_rewarded"},
           Case{[&] { wrapper.show_interstitial(); }, "admob", "show_interstitial"},
           Case{[&] { wrapper.hide_banner(); }, "admob", "hide_banner"},
           Case{[&] { ads.admob().initialize("app"); }, "admob", "initialize"},
           Case{[&] { ads.applovin().preload_interstitial(); }, "applovin", "preload_interstitial"},
           Case{[&] { ads.applovin().load_rewarded_interstitial(); }, "applovin",
                "load_rewarded_interstitial"},
           Case{[&] { ads.applovin().show_rewarded_interstitial(); }, "applovin",
                "show_rewarded_interstitial"},
           Case{[&] { ads.chartboost().cache_interstitial(L::GameLoopEnd); }, "chartboost",
                "cache_interstitial:GameLoopEnd"},
           Case{[&] { ads.chartboost().show_rewarded_video(L::Default); }, "chartboost",
                "show_rewarded_video:Default"},
           Case{[&] { ads.video_network().show("rewardedVideo"); }, "videonet",
                "show:rewardedVideo"},
           Case{[&] { ads.video_network().show(); }, "videonet", "show:video"},
       }) {
    SCOPED_TRACE(c.name);
    // The check is on the difference because calls can overlap: by the time a row runs, an earlier
    // one may already have recorded the same name.
    int before = journal.count(c.network, c.name);
    c.call();
    EXPECT_EQ(journal.count(c.network, c.name), before + 1) << journal.summary(c.network);
  }
  // show_interstitial asks for the next one at once.
  EXPECT_EQ(journal.count("admob", "request_interstitial"), 2);
  // Names are counted per network: the two AdMob requests must not show up under videonet.
  EXPECT_EQ(journal.count("videonet", "request_interstitial"), 0);
  journal.reset();
  EXPECT_EQ(journal.summary("admob"), "no calls");
}

TEST_F(CallJournalTest, TheScreenKeepsWhichAdsCameOn) {
  ads.video_network().initialize("1234567", true);
  ads.video_network().show("rewardedVideo");
  // Refused because the rewarded video is still playing, so it leaves no entry and the list below
  // has two ads, not three.
  ads.chartboost().show_interstitial(ChartboostLocation::MainMenuStart);  // another ad is on
  // 200 frames at 60 per second outlast the 3 s video and free the screen for the next show.
  frames(200);
  ads.chartboost().show_interstitial(ChartboostLocation::MainMenuStart);
  ASSERT_EQ(ads.screen().shown().size(), 2u);
  EXPECT_EQ(ads.screen().shown()[0].network, "videonet");
  EXPECT_EQ(ads.screen().shown()[0].id, "rewardedVideo");
  EXPECT_EQ(ads.screen().shown()[1].network, "chartboost");
  EXPECT_EQ(ads.screen().shown()[1].id, "interstitial:MainMenuStart");
}

// A long session remembers only the latest ads, and how many came before them.
TEST_F(CallJournalTest, TheScreenRemembersOnlyTheLatestAds) {
  AdScreen& screen = ads.screen();
  // With no running time an ad is over within the two frames stepped after each show, so the next
  // one is not refused as a second ad on screen.
  screen.set_seconds(0.f);
  // More than twice the limit, so old entries must have been dropped by the end.
  const std::size_t total = 2 * AdScreen::kRememberedAds + 3;
  for (std::size_t i = 0; i < total; ++i) {
    screen.show({"videonet", "ad" + std::to_string(i), "[VideoAds]", "video", {}, {}});
    frames(2);
  }
  EXPECT_LE(screen.shown().size(), AdScreen::kRememberedAds);
  // Dropped and kept ads must add up to all that were shown, however many entries are dropped at a
  // time.
  EXPECT_EQ(screen.shown_before() + screen.shown().size(), total);
  EXPECT_EQ(screen.shown().back().id, "ad" + std::to_string(total - 1));
  // Ids count from 0, so the number of dropped ads is also the index of the oldest one kept: after
  // dropping ad0 to ad4 the list would start at ad5.
  EXPECT_EQ(screen.shown().front().id, "ad" + std::to_string(screen.shown_before()));
}

}  // namespace
}  // namespace skycar::sdk
