#include <gtest/gtest.h>

#include <string>

#include "run_script.hpp"
#include "support/scratch_dir.hpp"

namespace skycar {
namespace {

// One launch of the game on a data folder, playing a script from the splash screen on.
std::string play(const testing::ScratchDir& dir, const std::string& script, int& code) {
  testing::RunResult result = testing::run_script_in(dir.path(), script);
  code = result.code;
  return result.output;
}

// From the splash screen through the menus into level 1, won, on to level 2 and back to the
// menu, where the coins won buy a vehicle; the next launch finds all of it.
TEST(FrontendFlow, ProgressCoinsAndPurchasesSurviveARestart) {
  testing::ScratchDir dir;
  int code = 0;
  std::string first = play(dir, R"(
expect-scene SplashScene
wait 1.5
expect-scene MainMenu
set-store coins int 1700
click btn_Play
frames 1
click btnPlay
expect-store itemselected 1
click BtnChallengeMode
frames 1
click BtnLevel1
wait 4.2
expect-scene GamePlay
expect-text objectiveText Get Familiar to the Controls!
call GamePlayController.HideObjectiveDialogue
frames 1
damage FlyEnemy 100000
wait 1.2
expect-active levelCompletePanel true
expect-store coins 2000
expect-store levelUnlock 2
expect-store level 2
click nextButton
frames 1
expect-scene GamePlay
expect-text objectiveText Go to the Petrol Station and Refill you tank!
call GamePlayController.HideObjectiveDialogue
frames 1
click btn_pause
click btnPauseMenu
frames 1
expect-scene MainMenu
expect-timescale 1
expect-text TotalCoins 2000
click btn_Play
frames 1
click btnNext
click btnUnloack
expect-store coins 0
expect-store unlockedItems 0,1
click btnPlay
expect-store itemselected 2
)",
                           code);
  ASSERT_EQ(code, 0) << first;

  std::string second = play(dir, R"(
wait 1.5
expect-scene MainMenu
expect-text TotalCoins 0
expect GameStateHandler.LevelUnlock 2
expect GameStateHandler.UnlockedItems 0,1
expect GameStateHandler.Itemselected 2
expect GameStateHandler.IsFirsTime false
click btn_Play
frames 1
click btnNext
expect-active btnPlay true
expect-active LockImage false
click btnPlay
click BtnChallengeMode
frames 1
expect-active BtnLocked2 false
expect-active BtnLocked3 true
click BtnLevel2
wait 4.2
expect-scene GamePlay
expect-text objectiveText Go to the Petrol Station and Refill you tank!
)",
                            code);
  EXPECT_EQ(code, 0) << second;
}

}  // namespace
}  // namespace skycar
