/*
 * Checks the coin store's video slots on the headless main menu: what a watched video adds, when a
 * slot pays and how the panel pauses the game. A slot's progress is stored under "GetWatchVideo"
 * plus its index, the coins under "coins". Tests that change the store before a launch call
 * relaunch() and then look the component up again, because the menu scene is loaded anew.
 */
#include <string>

#include "frontend/data_handler.hpp"
#include "frontend/watch_video_store.hpp"
#include "frontend_fixture.hpp"
#include "state/reward_store_flags.hpp"

namespace skycar::testing {
namespace {

class CoinStoreTest : public FrontendTest {
 protected:
  WatchVideoStore& coin_store() { return *world().find_first<WatchVideoStore>(); }
  int coins() { return store.get_int("coins", 0); }
};

TEST_F(CoinStoreTest, SlotsPayOnceTheirVideosAreWatchedThenCountAgain) {
  struct Case {
    int videos;
    int reward;
    int watched;
    int coins;
    int progress;
  };
  // Seven watches against a target of 3 fill the slot twice, so 2 x 500 = 1000 coins are paid and
  // 1 watch is left over. A target of 0 pays on each video, 2 x 25 = 50, and leaves the progress
  // at 0.
  for (auto c : {Case{2, 100, 1, 0, 1}, Case{2, 100, 2, 100, 0}, Case{3, 500, 7, 1000, 1},
                 Case{1, 40, 3, 120, 0}, Case{0, 25, 2, 50, 0}}) {
    store.delete_all();
    relaunch();
    WatchVideoStore& s = coin_store();
    // Slot 0 gets its own target and reward, so paying from the wrong slot would show in the coin
    // total.
    s.numberOfvideo = {1, c.videos};
    s.watchVideoReward = {10, c.reward};
    for (int n = 0; n < c.watched; ++n) s.WatchVideoSuccess(1);
    EXPECT_EQ(coins(), c.coins) << c.videos << " for " << c.reward << ", " << c.watched
                                << " watched";
    EXPECT_EQ(store.get_int("GetWatchVideo1", -1), c.progress);
    EXPECT_EQ(text_of("watchedVideosCountText1"), std::to_string(c.progress));
  }
}

TEST_F(CoinStoreTest, ARewardBeforeAnyWatchButtonCountsForSlotOne) {
  DataHandler::RewardedAdWatched(world());
  EXPECT_EQ(store.get_int("GetWatchVideo1", 0), 1);
  EXPECT_FALSE(store.has_key("GetWatchVideo0"));
}

TEST_F(CoinStoreTest, TheLabelsShowEachSlotsTargetRewardAndProgress) {
  store.set_int("GetWatchVideo2", 4);
  relaunch();
  EXPECT_EQ(text_of("rewardTextWatchVideo0"), "Coins : 100");
  EXPECT_EQ(text_of("TotalWatchVideoText1"), "3");
  EXPECT_EQ(text_of("watchedVideosCountText2"), "4");
}

TEST_F(CoinStoreTest, OpeningPausesTheMenuAndCancelResumesIt) {
  // Starting at half speed shows that cancel sets the scale to 1 rather than restoring the earlier
  // value.
  world().time().set_time_scale(0.5f);
  ASSERT_EQ(click("BtnWatchVideoPannel"), ui::ClickOutcome::Clicked);
  EXPECT_EQ(world().time().time_scale(), 0.f);
  EXPECT_TRUE(RewardStoreFlags::of(world()).isPause);
  EXPECT_TRUE(shown("StorePanel"));
  EXPECT_FALSE(shown("MainMenu"));
  ASSERT_EQ(click("btnCancel"), ui::ClickOutcome::Clicked);
  EXPECT_EQ(world().time().time_scale(), 1.f);
  EXPECT_FALSE(RewardStoreFlags::of(world()).isPause);
  EXPECT_TRUE(shown("MainMenu"));
  EXPECT_FALSE(shown("StorePanel"));
}

TEST_F(CoinStoreTest, AnUnknownButtonNameDoesNothingSilently) {
  int clicks = audio->play_count("click");
  coin_store().BtnClick("btnSomethingElse");
  EXPECT_EQ(audio->play_count("click"), clicks);
  coin_store().BtnClick("btnErrorOk");
  EXPECT_EQ(audio->play_count("click"), clicks + 1);
  EXPECT_TRUE(shown("MainMenu"));
  EXPECT_EQ(world().time().time_scale(), 1.f);
}

TEST_F(CoinStoreTest, OfflineTheWatchButtonShowsTheErrorAndKeepsTheSlot) {
  ASSERT_EQ(click("BtnWatchVideoPannel"), ui::ClickOutcome::Clicked);
  network.set_online(false);
  ASSERT_EQ(click("WatchVideo0"), ui::ClickOutcome::Clicked);
  EXPECT_TRUE(shown("erroPanel"));
  // The clicked button belongs to slot 0, so the 1 shows that an offline click leaves the chosen
  // slot as it was.
  EXPECT_EQ(RewardStoreFlags::of(world()).watchVideo, 1);
  EXPECT_FALSE(ads().screen().showing());
  ASSERT_EQ(click("btnErrorOk"), ui::ClickOutcome::Clicked);
  EXPECT_FALSE(shown("erroPanel"));
}

}  // namespace
}  // namespace skycar::testing
