/*
 * Drives an animator's state machine and checks the states it reaches. The tests add states and
 * transitions, write parameters or triggers, step the world, then read the current state and the
 * event log. A written parameter can be read back at once, but a state change needs a frame, so a
 * step stands between the write and the check. The log gains one entry per transition, which lets
 * a test tell a steady state from one that was left and entered again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world_components_fixture.hpp"

namespace skycar::test {
namespace {

class AnimatorTest : public WorldComponentsTest {
 protected:
  // GoogleTest builds a new fixture for each test, so states, parameters and events never carry
  // over.
  Animator& anim = world().create_object("Robot").add_component<Animator>();
};

TEST_F(AnimatorTest, ParametersKeepTheirValuesAndDefaultToZero) {
  anim.set_bool("Walk", true);
  anim.set_float("Speed", 2.5f);
  anim.set_integer("Gear", 3);
  EXPECT_TRUE(anim.get_bool("Walk"));
  EXPECT_FLOAT_EQ(anim.get_float("Speed"), 2.5f);
  EXPECT_EQ(anim.get_integer("Gear"), 3);
  EXPECT_FALSE(anim.get_bool("Shoot"));
  EXPECT_EQ(anim.get_integer("Unknown"), 0);
  anim.set_bool("Walk", false);
  EXPECT_FALSE(anim.get_bool("Walk"));
}

// Sets parameters from update, as game components do.
struct Driver : Behaviour<Driver> {
  static constexpr std::string_view kClassName = "Driver";
  Animator* anim = nullptr;
  bool walk = false;
  void update() override { anim->set_bool("Walk", walk); }
};

TEST_F(AnimatorTest, BoolTransitionsAreTakenInTheFrameTheParameterChanges) {
  anim.add_state("Idle")
      .on_bool("Idle", "Walk", "Walk", true)
      .on_bool("Walk", "Idle", "Walk", false);
  auto& driver = anim.game_object().add_component<Driver>();
  driver.anim = &anim;
  run_seconds(0.1);
  EXPECT_EQ(anim.current_state(), "Idle");

  driver.walk = true;
  // Driver writes the bool inside this very step, so one frame is enough only if the animator
  // looks at its parameters after the components' updates.
  world().step(kFrame);
  EXPECT_EQ(anim.current_state(), "Walk");
  run_seconds(0.5);
  EXPECT_EQ(anim.current_state(), "Walk");  // no re-entry while the bool stays true
  ASSERT_EQ(anim.events().size(), 1u);
  EXPECT_TRUE(anim.events()[0].triggers.empty());

  driver.walk = false;
  world().step(kFrame);
  EXPECT_EQ(anim.current_state(), "Idle");
}

TEST_F(AnimatorTest, TriggersAreUsedUpByTheTransitionThatTakesThem) {
  anim.add_state("Closed")
      .on_trigger("Closed", "Open", "Open")
      .on_trigger("Open", "Closed", "Close");
  // A trigger with no transition from the current state waits for one.
  anim.set_trigger("Close");
  run_seconds(0.1);
  EXPECT_EQ(anim.current_state(), "Closed");
  EXPECT_TRUE(anim.trigger_set("Close"));
  // A Close left pending would be taken once Open is reached, so it is cleared before Open is
  // tried.
  anim.reset_trigger("Close");

  anim.set_trigger("Open");
  world().step(kFrame);
  EXPECT_EQ(anim.current_state(), "Open");
  EXPECT_FALSE(anim.trigger_set("Open"));
  ASSERT_EQ(anim.events().size(), 1u);
  EXPECT_EQ(anim.events()[0].from, "Closed");
  EXPECT_EQ(anim.events()[0].to, "Open");
  EXPECT_EQ(anim.events()[0].triggers, std::vector<std::string>{"Open"});
  EXPECT_EQ(anim.events()[0].frame, world().time().frame_count());

  anim.set_trigger("Close");
  run_seconds(0.1);
  EXPECT_EQ(anim.current_state(), "Closed");
  EXPECT_EQ(anim.events().size(), 2u);
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndNumbersCompare) {
  using Mode = AnimatorCondition::Mode;
  anim.add_state("Idle");
  anim.add_transition({"Idle", "Run", {{"Speed", Mode::Greater, 5.f}}});
  anim.add_transition({"", "Dead", {{"Health", Mode::Less, 1.f}}});
  // Unset numbers read as 0, which is below 1, so without this line the any-state transition to
  // Dead would be open from the first frame.
  anim.set_float("Health", 10.f);
  anim.set_float("Speed", 6.f);
  world().step(kFrame);
  EXPECT_EQ(anim.current_state(), "Run");
  anim.set_float("Health", 0.f);
  world().step(kFrame);
  EXPECT_EQ(anim.current_state(), "Dead");
  run_seconds(0.2);
  EXPECT_EQ(anim.events().size(), 2u);  // any-state never re-enters its own target
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsState) {
  anim.add_state("Closed").on_trigger("Closed", "Open", "Open");
  anim.set_enabled(false);
  // The trigger is set while the animator is off and stays pending, so the first step after
  // enabling takes it.
  anim.set_trigger("Open");
  run_seconds(0.2);
  EXPECT_EQ(anim.current_state(), "Closed");
  anim.set_enabled(true);
  world().step(kFrame);
  EXPECT_EQ(anim.current_state(), "Open");
}

// A robot walks and stops all level long: its log keeps the newest transitions only.
TEST_F(AnimatorTest, TheEventLogKeepsTheNewestUpToItsLimit) {
  anim.add_state("Closed")
      .on_trigger("Closed", "Open", "Open")
      .on_trigger("Open", "Closed", "Close");
  const std::size_t moves = Animator::kEventLimit + 5;
  for (std::size_t i = 0; i < moves; ++i) {
    // Even turns open and odd turns close, so every step takes exactly one transition and logs one
    // event.
    anim.set_trigger(i % 2 == 0 ? "Open" : "Close");
    world().step(kFrame);
  }
  ASSERT_EQ(anim.events().size(), Animator::kEventLimit);
  EXPECT_EQ(anim.events().back().frame, world().time().frame_count());
  // With one event a frame the log spans consecutive frames: for a limit of 4 and a newest frame
  // of 10, the oldest kept is 10 - 4 + 1 = 7.
  EXPECT_EQ(anim.events().front().frame,
            world().time().frame_count() - static_cast<std::int64_t>(Animator::kEventLimit) + 1);
}

}  // namespace
}  // namespace skycar::test
