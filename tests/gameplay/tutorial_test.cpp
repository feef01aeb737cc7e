/*
 * Walks the tutorial on challenge level one through its panels and checks the starts where it must
 * not run. The fixture hands the scene a flying car and a tutorial handler through scene_content,
 * so a level has to be started before either can be used. The tests press and lift buttons on the
 * handler, let time run, and read its flags and which panels show. A step ends by the time its
 * button was held, not by the press itself.
 */
#include <gtest/gtest.h>

#include "gameplay/tutorial_handler.hpp"
#include "gameplay_fixture.hpp"
#include "vehicle/flying_car_controller.hpp"

namespace skycar {
namespace {

class TutorialTest : public testing::GameplayTest {
 protected:
  TutorialTest() {
    // Must be set before start_level, which builds the scene with it. The panels are made
    // inactive, so one found showing later was opened after the scene was built.
    scene_content = [](World& w) {
      auto& car = w.create_object("FlyingCarController").add_component<FlyingCarController>();
      auto& tutorial = w.create_object("TutorialHandler").add_component<TutorialHandler>();
      tutorial.flyingCarController = car;
      auto panel = [&](const char* name) {
        GameObject& o = w.create_object(name);
        o.set_active(false);
        return Ref<GameObject>(o);
      };
      tutorial.CarToFlyCarTutorialPanel = panel("CarToFlyCarTutorialPanel");
      tutorial.MissileShootTutorialPanel = panel("MissileShootTutorialPanel");
      tutorial.UpTutorialPanel = panel("UpTutorialPanel");
      tutorial.DownTutorialPanel = panel("DownTutorialPanel");
      tutorial.RightTutorialPanel = panel("RightTutorialPanel");
      tutorial.LeftTutorialPanel = panel("LeftTutorialPanel");
    };
  }
  // Both helpers dereference the search result, so they may be called only once the level has
  // started.
  TutorialHandler& tutorial() { return *world().find_first<TutorialHandler>(); }
  FlyingCarController& car() { return *world().find_first<FlyingCarController>(); }
};

TEST_F(TutorialTest, TransformPanelTenSecondsAfterTheObjectiveCloses) {
  store_progress(1, 1);
  start_level();
  EXPECT_TRUE(has_log("Game Mode : ChallengeMode"));
  EXPECT_EQ(TutorialHandler::Instance(world()), &tutorial());
  run_seconds(5.0);  // the objective dialogue holds time almost still
  controller().HideObjectiveDialogue();
  // If the five seconds behind the dialogue had counted in full, the panel would show about 5
  // seconds after closing. It must still be hidden at 9.9 and show by 10.1.
  run_seconds(9.9);
  EXPECT_FALSE(shown("CarToFlyCarTutorialPanel"));
  run_seconds(0.2);
  EXPECT_TRUE(shown("CarToFlyCarTutorialPanel"));
  EXPECT_FALSE(session().isLevelWin);
}

TEST_F(TutorialTest, HeldDirectionsEndTheirStepsAndReleaseTheButton) {
  play_level(1, 1);
  controller().call("CarToFlyCar");
  // Opened by hand to begin at the up step without waiting through the steps before it.
  tutorial().UpTutorialPanel->set_active(true);
  // The car and the handler are both told of the press: the car keeps upBtnPressed, the handler
  // counts the held time.
  car().UpButtonPressed();
  tutorial().UpButtonPressed();
  run_seconds(3.0);
  EXPECT_FALSE(tutorial().upFlag);
  EXPECT_TRUE(car().upBtnPressed);
  // Three seconds are just short of enough; six more frames complete the step. That also releases
  // the button on the car, though no lift was sent.
  step(6);
  EXPECT_TRUE(tutorial().upFlag);
  EXPECT_FALSE(car().upBtnPressed);
  EXPECT_FALSE(shown("UpTutorialPanel"));
  EXPECT_TRUE(shown("DownTutorialPanel"));

  // Held time counts whichever panel shows: right completes early, out of turn.
  tutorial().UpButtonLifted();
  tutorial().RightButtonPressed();
  run_seconds(2.5);
  EXPECT_TRUE(tutorial().rightFlag);
  // Completing right opens the left panel while the down panel still waits, so two panels show
  // together here.
  EXPECT_TRUE(shown("LeftTutorialPanel"));
  EXPECT_FALSE(shown("RightTutorialPanel"));
  EXPECT_TRUE(shown("DownTutorialPanel"));
  tutorial().RightButtonLifted();

  // Down moves on to the right step, which is done already: it stays hidden.
  tutorial().DownButtonPressed();
  run_seconds(1.1);
  EXPECT_FALSE(shown("DownTutorialPanel"));
  EXPECT_FALSE(shown("RightTutorialPanel"));
  EXPECT_TRUE(shown("LeftTutorialPanel"));
  tutorial().LeftButtonPressed();
  run_seconds(2.1);
  EXPECT_FALSE(shown("LeftTutorialPanel"));
  EXPECT_TRUE(shown("MissileShootTutorialPanel"));
}

TEST_F(TutorialTest, LevelOneIsWonAtOnceAfterAnEnemyObjectiveWin) {
  // With this value stored, level one is won during its start. In the first test, which does not
  // store it, the same progress leaves isLevelWin false.
  store.set_int("isFirstTime", 0);
  store_progress(1, 1);
  start_level();
  EXPECT_TRUE(session().isLevelWin);
  EXPECT_TRUE(has_log("Level Complete"));
  EXPECT_EQ(store.get_int("coins", 0), 300);
  // The win and its 300 coins are already there behind the dialogue, but the complete panel needs
  // time to run, so the dialogue is closed first.
  controller().HideObjectiveDialogue();
  run_seconds(1.0);
  EXPECT_TRUE(shown("levelCompletePanel"));
  EXPECT_EQ(state().get_Level(), 2);
}

TEST_F(TutorialTest, NoTutorialOutsideChallengeLevelOne) {
  store.set_int("isFirstTime", 0);
  store_progress(2, 2);
  start_level();
  EXPECT_FALSE(tutorial().is_invoking("StartTutorial"));
  EXPECT_FALSE(session().isLevelWin);

  // Level one with isFirstTime at 0 would be won at once in challenge mode; in free play it must
  // be neither won nor scheduled for the tutorial.
  store_progress(1, 1);
  start_level(GameStateHandler::GameMode::FreePlayMode);
  EXPECT_TRUE(has_log("Game Mode : FreePlayMode"));
  EXPECT_FALSE(tutorial().is_invoking("StartTutorial"));
  EXPECT_FALSE(session().isLevelWin);
}

}  // namespace
}  // namespace skycar
