/*
 * Checks the clock, the routines that wait on it, fixed steps and the random source. Waiter's
 * routines note the frame number on which they resume, and the fixture steps the world at 60
 * frames a second, so waits can be checked to the exact frame. Changing the time scale separates
 * scaled game time from real time.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"

namespace skycar {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct FixedCounter : Behaviour<FixedCounter> {
  static constexpr std::string_view kClassName = "FixedCounter";
  int steps = 0;
  void fixed_update() override { ++steps; }
};

struct Waiter : Behaviour<Waiter> {
  static constexpr std::string_view kClassName = "Waiter";
  std::vector<std::int64_t> resumed;  // frame numbers
  Routine wait_then_mark(double seconds, int times) {
    for (int i = 0; i < times; ++i) {
      co_await wait_seconds(seconds);
      resumed.push_back(world().time().frame_count());
    }
  }
  // Never finishes by itself; it ends only when its component is deactivated or destroyed.
  Routine each_frame() {
    while (true) {
      co_await next_frame();
      resumed.push_back(world().time().frame_count());
    }
  }
  Routine real_wait() {
    co_await wait_realtime(0.5);
    resumed.push_back(world().time().frame_count());
  }
  Routine nested() {
    co_await wait_then_mark(0.1, 1);
    resumed.push_back(-1);
  }
};

struct RoutineFixture : ::testing::Test {
  World w;
  // Must be declared after w, since members are initialised in declaration order and this one is
  // created in that world.
  Waiter& waiter = w.create_object("w").add_component<Waiter>();
  void run(int frames) {
    for (int i = 0; i < frames; ++i) w.step(kFrame);
  }
};

TEST_F(RoutineFixture, OneSecondAtSixtyFramesResumesOnFrameSixty) {
  waiter.start_routine(waiter.wait_then_mark(1.0, 2));
  run(130);
  EXPECT_EQ(waiter.resumed, (std::vector<std::int64_t>{60, 120}));
}

TEST_F(RoutineFixture, HalfSecondWaitDoesNotDriftALateFrame) {
  waiter.start_routine(waiter.wait_then_mark(0.5, 4));
  run(130);
  // Each wait is 30 frames; resuming one frame late every time would give 31, 62, 93 and 124
  // instead.
  EXPECT_EQ(waiter.resumed, (std::vector<std::int64_t>{30, 60, 90, 120}));
}

TEST_F(RoutineFixture, NextFrameNeverResumesInTheStartingFrame) {
  waiter.start_routine(waiter.each_frame());
  run(3);
  EXPECT_EQ(waiter.resumed, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST_F(RoutineFixture, TinyTimeScaleStretchesScaledWaitsButNotRealOnes) {
  w.time().set_time_scale(0.0001f);
  waiter.start_routine(waiter.wait_then_mark(1.0, 1));
  waiter.start_routine(waiter.real_wait());
  run(120);
  // The 120 frames are 2 s of real time but only 0.0002 s of game time, so just the half-second
  // real wait ends, on frame 30.
  EXPECT_EQ(waiter.resumed, (std::vector<std::int64_t>{30}));
}

TEST_F(RoutineFixture, TimeScaleZeroFreezesGameClockAndFixedSteps) {
  auto& counter = w.create_object("c").add_component<FixedCounter>();
  run(60);
  EXPECT_EQ(counter.steps, 50);  // 1 s of 0.02 s steps
  w.time().set_time_scale(0.f);
  double before = w.time().time();
  run(60);
  EXPECT_EQ(counter.steps, 50);
  EXPECT_DOUBLE_EQ(w.time().time(), before);
  // The unscaled clock counts all 120 frames, including the 60 frozen ones.
  EXPECT_NEAR(w.time().unscaled_time(), 2.0, 1e-9);
  EXPECT_FLOAT_EQ(w.time().delta_time(), 0.f);
}

TEST_F(RoutineFixture, RoutinesEndWithDeactivationAndDestruction) {
  waiter.start_routine(waiter.each_frame());
  run(2);
  waiter.game_object().set_active(false);
  waiter.game_object().set_active(true);
  run(2);
  // Reactivating the object does not revive its routine, so no marks are added to the first two.
  EXPECT_EQ(waiter.resumed.size(), 2u);
  waiter.start_routine(waiter.each_frame());
  run(1);
  w.destroy(waiter.game_object());
  run(3);
  EXPECT_EQ(w.routines().size(), 0u);
}

TEST_F(RoutineFixture, AwaitingARoutineResumesWhenItFinishes) {
  waiter.start_routine(waiter.nested());
  run(10);
  // The inner wait of 0.1 s ends on frame 6, and only then does the outer routine add its -1.
  EXPECT_EQ(waiter.resumed, (std::vector<std::int64_t>{6, -1}));
}

TEST(Clock, FrameTimeIsCapped) {
  World w;
  // A five-second frame is cut to a third of a second.
  w.step(5.0);
  EXPECT_NEAR(w.time().delta_time(), 1.0 / 3.0, 1e-6);
}

TEST(RandomSource, SeededAndBothEndsIncluded) {
  Random a(7), b(7);
  bool lo = false, hi = false;
  for (int i = 0; i < 2000; ++i) {
    int x = a.range_inclusive(0, 5);
    EXPECT_EQ(x, b.range_inclusive(0, 5));
    lo |= x == 0;
    hi |= x == 5;
    int e = a.range(0, 3);
    // Draws from b as well, to keep both generators at the same point in their sequences for the
    // next comparison.
    b.range(0, 3);
    EXPECT_TRUE(e >= 0 && e < 3);
  }
  EXPECT_TRUE(lo && hi);
  // The upper end is normally excluded, but an empty range returns its lower bound.
  EXPECT_EQ(a.range(4, 4), 4);
  float f = a.range(2.f, 2.f);
  EXPECT_EQ(f, 2.f);
}

}  // namespace
}  // namespace skycar
