/*
 * Checks which route play_state, pause_play, toggle_pause and pause_play_by_game take through a
 * level made of a fake controller and a fake session. The tests set the session's flags, the clock
 * or the scene's objects by hand, call these functions on the world, then read the controller's
 * counters or a button's clicks. A route counts as proved only when its own counter moves and the
 * others stay put.
 */
#include "platform/render/desktop/play_pause.hpp"

#include <gtest/gtest.h>

#include "desktop_test_world.hpp"
#include "fake_gameplay.hpp"

namespace skycar::desktop {
namespace {

class PlayPauseTest : public DesktopWorldTest {
 protected:
  // The fakes are registered before any test body runs, so they are known by the time
  // start_level() adds them.
  PlayPauseTest() { register_fake_gameplay(world()); }
  // Creates no buttons, so a test that wants the button route adds them itself. The world owns
  // both components; the pointers only borrow them and stay null until this is called.
  void start_level() {
    GameObject& o = world().create_object("gameplay");
    controller = &o.add_component<FakeController>();
    session = &o.add_component<FakeSession>();
  }
  FakeController* controller = nullptr;
  FakeSession* session = nullptr;
};

TEST_F(PlayPauseTest, NothingHappensOutsideALevel) {
  EXPECT_EQ(play_state(world()), PlayState::NoLevel);
  EXPECT_FALSE(toggle_pause(world()));
}

TEST_F(PlayPauseTest, WithoutAPauseButtonTheControllerIsCalled) {
  start_level();
  EXPECT_EQ(play_state(world()), PlayState::Running);
  EXPECT_TRUE(pause_play(world()));
  EXPECT_EQ(controller->pauses, 1);
  // Setting the flag by hand turns the same toggle_pause() into a resume: resumes goes to 1 while
  // pauses stays at 1.
  session->isLevelPause = true;
  EXPECT_EQ(play_state(world()), PlayState::Paused);
  EXPECT_FALSE(pause_play(world())) << "already paused";
  EXPECT_TRUE(toggle_pause(world()));
  EXPECT_EQ(controller->resumes, 1);
  EXPECT_EQ(controller->pauses, 1);
}

TEST_F(PlayPauseTest, ThePauseButtonIsClickedWhenTheSceneHasOne) {
  start_level();
  int clicks = 0;
  auto& button = counting_button("btn_pause", ui::UiRect::pixels(0, 0, 10, 10), clicks);
  EXPECT_TRUE(pause_play(world()));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(controller->pauses, 0);
  button.game_object().set_active(false);  // the HUD is hidden
  EXPECT_FALSE(pause_play(world()));
  EXPECT_EQ(controller->pauses, 0) << "a hidden pause button is not bypassed";

  int resumes = 0;
  counting_button("btnResume", ui::UiRect::pixels(0, 0, 10, 10), resumes);
  // btn_pause is still inactive here, which does not matter to a resume: it looks for btnResume
  // and leaves the controller's own resume alone.
  session->isLevelPause = true;
  EXPECT_TRUE(toggle_pause(world()));
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(controller->resumes, 0);
}

// The game's own pause goes through its own operation, only while the player could pause.
TEST_F(PlayPauseTest, APauseByTheGameSkipsThePauseButtonsAd) {
  EXPECT_FALSE(pause_play_by_game(world())) << "no level";
  start_level();
  int clicks = 0;
  auto& button = counting_button("btn_pause", ui::UiRect::pixels(0, 0, 10, 10), clicks);
  EXPECT_TRUE(pause_play_by_game(world()));
  EXPECT_EQ(controller->pauses_by_game, 1);
  // Neither count can be negative, so a sum of 0 proves both are 0.
  EXPECT_EQ(clicks + controller->pauses, 0);
  button.game_object().set_active(false);  // the HUD is hidden: a dialogue holds the level
  EXPECT_FALSE(pause_play_by_game(world()));
  // With the button back in view, only the pause flag can cause the refusal that follows.
  button.game_object().set_active(true);
  session->isLevelPause = true;
  EXPECT_FALSE(pause_play_by_game(world())) << "already paused";
  EXPECT_EQ(controller->pauses_by_game, 1);
}

// Escape closes the options over the pause panel (a back button) and leaves the pause alone.
TEST_F(PlayPauseTest, OpenOptionsKeepTheLevelPaused) {
  start_level();
  session->isLevelPause = true;
  // A bare object is enough: its name and its active state hold back the resume, with no component
  // on it.
  GameObject& options = world().create_object("OptionsPanel");
  EXPECT_FALSE(toggle_pause(world()));
  EXPECT_EQ(controller->resumes, 0);
  options.set_active(false);
  EXPECT_TRUE(toggle_pause(world()));
  EXPECT_EQ(controller->resumes, 1);
}

TEST_F(PlayPauseTest, EndedLevelsAndHeldClocksAreLeftAlone) {
  start_level();
  session->isLevelWin = true;
  EXPECT_EQ(play_state(world()), PlayState::Ended);
  EXPECT_FALSE(toggle_pause(world()));
  session->isLevelWin = false;
  session->isLevelFail = true;
  EXPECT_FALSE(toggle_pause(world()));
  session->isLevelFail = false;
  // Both end flags are cleared by now, so this refusal comes from the clock alone. The scale is
  // tiny but not zero, so a test for exactly 0 would miss it.
  world().time().set_time_scale(0.0001f);  // the objective dialogue is open
  EXPECT_FALSE(toggle_pause(world()));
  EXPECT_EQ(controller->pauses + controller->resumes, 0);
}

}  // namespace
}  // namespace skycar::desktop
