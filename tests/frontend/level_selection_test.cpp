/*
 * Tests the level panel: which levels can be played, what a locked one does, and how a choice or a
 * watched video changes the store. The count of open levels is stored under "levelUnlock";
 * open_with_unlocked() writes it and then relaunches, so the panel opens on that value. A chosen
 * level goes to "level", and the gameplay scene loads after a delay.
 */
#include <string>

#include "frontend/level_selection.hpp"
#include "frontend_fixture.hpp"
#include "platform/ui/button.hpp"

namespace skycar::testing {
namespace {

class LevelSelectionTest : public FrontendTest {
 protected:
  LevelSelection& panel() { return *world().find_first<LevelSelection>(); }
  // Both signs must agree: the button accepts clicks and its lock is hidden. A level with only one
  // of them counts as not playable.
  bool playable(int level) {
    auto* b = world().find_object("BtnLevel" + std::to_string(level))->get_component<ui::Button>();
    return b->clickable() && !shown("BtnLocked" + std::to_string(level));
  }
  void open_with_unlocked(int level_unlock) {
    store.set_int("levelUnlock", level_unlock);
    relaunch();
    open_level_selection();
  }
};

TEST_F(LevelSelectionTest, LevelsUpToTheUnlockedCountArePlayable) {
  for (int unlocked : {1, 3, 16}) {
    open_with_unlocked(unlocked);
    for (int level = 1; level <= 16; ++level)
      EXPECT_EQ(playable(level), level <= unlocked)
          << "unlocked " << unlocked << " level " << level;
    EXPECT_EQ(panel().VideoPosition, unlocked);
  }
}

TEST_F(LevelSelectionTest, ALockedLevelRefusesItsButtonAndShowsTheNoticeForTwoSeconds) {
  open_level_selection();
  EXPECT_EQ(click("BtnLevel2"), ui::ClickOutcome::NotInteractable);
  EXPECT_EQ(click("BtnLocked2"), ui::ClickOutcome::Clicked);
  EXPECT_TRUE(shown("MessagePannel"));
  run_seconds(1.9);
  EXPECT_TRUE(shown("MessagePannel"));
  run_seconds(0.2);
  EXPECT_FALSE(shown("MessagePannel"));
  // 6.6 seconds have now passed since the click, well over the four-second delay of a chosen
  // level, so the refused click has started no load.
  run_seconds(4.5);
  EXPECT_EQ(world().active_scene(), "MainMenu");
}

TEST_F(LevelSelectionTest, ChoosingALevelStoresItInChallengeModeAndLoadsAfterFourSeconds) {
  open_with_unlocked(3);
  // Set to the other mode first, so that the check below proves the click changed it.
  state().set_GameMode(GameStateHandler::GameMode::FreePlayMode);
  ASSERT_EQ(click("BtnLevel3"), ui::ClickOutcome::Clicked);
  EXPECT_EQ(store.get_int("level", 0), 3);
  EXPECT_EQ(state().get_GameMode(), GameStateHandler::GameMode::ChallengeMode);
  EXPECT_TRUE(shown("pleaseWaitPannel"));
  // The two waits bracket the delay: nothing at 3.95 seconds, the new scene at 4.05.
  run_seconds(3.95);
  EXPECT_EQ(world().active_scene(), "MainMenu");
  run_seconds(0.1);
  EXPECT_EQ(world().active_scene(), "GamePlay");
  EXPECT_EQ(state().get_GameMode(), GameStateHandler::GameMode::ChallengeMode);
}

TEST_F(LevelSelectionTest, AVideoUnlockOpensThatLevelAtOnceAndTheOnesBeforeItAtTheNextVisit) {
  open_with_unlocked(2);
  panel().numToUnlock = 5;
  panel().OnSuccessWatchVideo();
  // The count jumps from 2 to 5, but only the button of level 5 is refreshed now. Levels 3 and 4
  // stay locked on screen until the panel is built again from the stored count.
  EXPECT_EQ(store.get_int("levelUnlock", 0), 5);
  EXPECT_TRUE(playable(5));
  EXPECT_FALSE(playable(3));
  EXPECT_FALSE(playable(4));
  EXPECT_FALSE(playable(6));
  relaunch();
  open_level_selection();
  for (int level = 1; level <= 6; ++level) EXPECT_EQ(playable(level), level <= 5) << level;
}

TEST_F(LevelSelectionTest, AVideoUnlockNeverTakesBackOpenLevels) {
  open_with_unlocked(6);
  // Level 3 lies below the 6 already open, so the stored count keeps the larger value.
  panel().numToUnlock = 3;
  panel().OnSuccessWatchVideo();
  EXPECT_EQ(store.get_int("levelUnlock", 0), 6);
  EXPECT_TRUE(playable(6));
}

TEST_F(LevelSelectionTest, BackReturnsToTheGameTypePanel) {
  open_level_selection();
  ASSERT_EQ(click("btn_back"), ui::ClickOutcome::Clicked);
  EXPECT_TRUE(shown("GameType"));
  EXPECT_FALSE(shown("LevelSelection"));
  ASSERT_EQ(click("BtnBack"), ui::ClickOutcome::Clicked);
  EXPECT_TRUE(shown("ItemSelection"));
  EXPECT_FALSE(shown("GameType"));
}

}  // namespace
}  // namespace skycar::testing
