/*
 * Checks the level clock in two layers: the formatting of a time value as text, and the running
 * clock in a loaded scene. Challenge mode counts up without a limit, while free mode counts down
 * and ends the level once when time runs out. The scene tests set scene_start_time before starting
 * or overwrite session().time while the level runs.
 */
#include <gtest/gtest.h>

#include "gameplay/level_clock.hpp"
#include "gameplay_fixture.hpp"

namespace skycar {
namespace {

TEST(LevelClockText, MinutesFlooredSecondsRounded) {
  struct Case {
    float time;
    const char* text;
  };
  // Minutes are floored and seconds rounded separately, so 59.6 gives 0 minutes and 60 seconds
  // with no carry. Halves round to even: 2.5 becomes 02 and 3.5 becomes 04. Below zero the floor
  // gives minute -1 while the remainder keeps its sign, so -1 reads "-01:-01".
  for (auto [time, text] : {Case{0.f, "00:00"}, Case{59.4f, "00:59"}, Case{59.6f, "00:60"},
                            Case{61.f, "01:01"}, Case{120.f, "02:00"}, Case{119.5f, "01:60"},
                            Case{2.5f, "00:02"}, Case{3.5f, "00:04"}, Case{5999.f, "99:59"},
                            Case{6000.f, "100:00"}, Case{-0.4f, "-01:00"}, Case{-1.f, "-01:-01"}}) {
    ClockText t = clock_text(time);
    EXPECT_EQ(t.minutes + ":" + t.seconds, text) << time;
  }
}

using LevelClockTest = testing::GameplayTest;

TEST_F(LevelClockTest, ChallengeClockCountsUpFromTheSceneValueAndNeverTimesUp) {
  scene_start_time = 5990.f;
  play_level(2, 2);
  // The extra 0.2 carries the time safely past 6000; just short of it, 5999.9 would read "99:60".
  run_seconds(10.2);
  EXPECT_EQ(text_of("timeText"), "100:00");
  EXPECT_EQ(state().minuts, "100");
  EXPECT_EQ(state().seconds, "00");
  EXPECT_FALSE(session().isLevelPause);
  EXPECT_TRUE(shown("hudPanel"));
}

TEST_F(LevelClockTest, ClockStopsOnceTheLevelIsWon) {
  play_level(2, 2);
  run_seconds(1.0);
  session().isLevelWin = true;
  float stopped = session().time;
  run_seconds(1.0);
  EXPECT_FLOAT_EQ(session().time, stopped);
  EXPECT_EQ(text_of("timeText"), "00:01");
}

TEST_F(LevelClockTest, FreeModeCountsDownAndTimesUpOnce) {
  scene_start_time = 120.f;
  store_progress(3, 3);
  start_level(GameStateHandler::GameMode::FreePlayMode);
  EXPECT_NE(world().find_object("FreeMode"), nullptr);
  EXPECT_FALSE(shown("objectiveDialoguePanel"));
  EXPECT_FLOAT_EQ(world().time().time_scale(), 1.f);
  // start_level has already run one frame, so this completes exactly one second.
  run_seconds(1.0 - kFrame);
  EXPECT_EQ(text_of("timeText"), "01:59");

  // Zero is crossed near the end of the half-second run, so the panel's one-second delay starts
  // about there. The two-frame margins below absorb the rounding.
  session().time = 0.49f;
  run_seconds(0.5);
  EXPECT_FALSE(shown("hudPanel"));
  EXPECT_FALSE(shown("groundCarControlsPanel"));
  EXPECT_TRUE(session().isLevelPause);
  EXPECT_EQ(store.get_int("coins", 0), 50);
  // Kept for the last check: if the label were still updated, a time of -3 would turn it into
  // "-01:-03".
  std::string frozen_label = text_of("timeText");
  run_seconds(1.0 - 2 * kFrame);
  EXPECT_FALSE(shown("timeUpPanel"));
  run_seconds(2 * kFrame);
  EXPECT_TRUE(shown("timeUpPanel"));
  EXPECT_FLOAT_EQ(world().time().time_scale(), kPaused);

  // Later frames below zero neither pay again nor touch the label.
  session().time = -3.f;
  step(30);
  EXPECT_EQ(store.get_int("coins", 0), 50);
  EXPECT_EQ(text_of("timeText"), frozen_label);
}

}  // namespace
}  // namespace skycar
