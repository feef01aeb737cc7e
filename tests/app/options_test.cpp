/*
 * Drives the options panel through console scripts, where the expect lines inside each script do
 * the checking and the exit code carries the verdict. Every launch goes through play, which starts
 * a new headless game on the folder it is given, so two launches share only what the first one
 * saved there. The persistence test depends on that, playing twice on one ScratchDir, while the
 * other tests need a single launch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_script.hpp"
#include "support/scratch_dir.hpp"

namespace skycar {
namespace {

// One launch of the game on a data folder with configuration overrides, playing a script.
std::string play(const testing::ScratchDir& dir, const std::string& script, int& code,
                 std::vector<std::string> settings = {}) {
  testing::RunResult result = testing::run_script_in(dir.path(), script, std::move(settings));
  code = result.code;
  return result.output;
}

// Ends in a newline so that a script appended to it starts on a line of its own. Callers wrap it
// in std::string because two character pointers cannot be joined with +.
constexpr const char* kToMenu = R"(
wait 1.5
expect-scene MainMenu
)";

TEST(Options, ChoicesAndBindingsSurviveARestart) {
  testing::ScratchDir dir;
  int code = 0;
  // The expects on 0.8 and true pin the defaults first, so the values set afterwards are known to
  // differ from what an empty folder would give.
  std::string first = play(dir, std::string(kToMenu) + R"(
click btnOptions
expect-active OptionsPanel true
expect OptionsPanel.musicVolume 0.8
expect OptionsPanel.showFrameRate true
call OptionsPanel.SetMusicVolume 0.3
call OptionsPanel.SetEffectsVolume 0.6
call OptionsPanel.SetCameraSensitivity 1.5
click btnInvertClimb
click btnDimControls
click btnFrameRate
click bindKeys_missile
expect OptionsPanel.waitingForBinding true
key M
frames 2
expect OptionsPanel.waitingForBinding false
expect OptionsPanel.message Fire missile: M
click btnOptionsBack
expect-active OptionsPanel false
)",
                           code);
  // Stops here on failure, since the second launch reads what this one saved.
  ASSERT_EQ(code, 0) << first;

  // Checks the saved values in the menu, then goes on into GamePlay to see them applied:
  // sensitivity 1.5 must reach CarFollowCamera and the frame rate text must stay off.
  std::string second = play(dir, std::string(kToMenu) + R"(
expect OptionsPanel.musicVolume 0.3
expect OptionsPanel.effectsVolume 0.6
expect OptionsPanel.cameraSensitivity 1.5
expect OptionsPanel.invertClimb true
expect OptionsPanel.dimTouchControls true
expect OptionsPanel.showFrameRate false
expect-store bindKeys_missile M
click btn_Play
frames 1
click btnPlay
click BtnChallengeMode
frames 1
click BtnLevel1
wait 4.2
expect-scene GamePlay
expect OptionsPanel.invertClimb true
expect CarFollowCamera.sensitivity 1.5
expect-active FPSText false
click btn_pause
click btnOptions
expect-active OptionsPanel true
)",
                            code);
  EXPECT_EQ(code, 0) << second;
}

// A key another action uses is refused with a message and nothing changes; Escape gives up.
TEST(Options, AClashingKeyIsRefused) {
  testing::ScratchDir dir;
  int code = 0;
  // The second click starts waiting for a key again, so Escape ends that wait and must leave the
  // panel itself open.
  std::string out = play(dir, std::string(kToMenu) + R"(
click btnOptions
click bindKeys_missile
key W
frames 2
expect OptionsPanel.message W is already used for Accelerate / climb
expect-store bindKeys_missile 
click bindKeys_missile
key Escape
frames 2
expect OptionsPanel.waitingForBinding false
expect OptionsPanel.message Nothing changed
expect-active OptionsPanel true
)",
                         code);
  EXPECT_EQ(code, 0) << out;
}

// Buttons that need the store or a video say so when they cannot act.
TEST(Options, ButtonsThatCannotActSaySo) {
  testing::ScratchDir dir;
  int code = 0;
  std::string out = play(dir, R"(
ad videonet rewardedVideo empty
ad applovin rewarded empty
)" + std::string(kToMenu) + R"(
click BtnRateUs
expect-log Notice: Could not open the store page
expect-active playerNotice true
expect-text playerNotice Could not open the store page
click btn_More_Fun
expect-log Notice: Could not open the games page
click BtnWatchVideoPannel
click WatchVideo0
expect-log Notice: No video available right now
expect-text playerNotice No video available right now
wait 3.5
expect-active playerNotice false
)",
                         code, {"package_identifier=not a package", "developer_page=nowhere"});
  EXPECT_EQ(code, 0) << out;
}

}  // namespace
}  // namespace skycar
