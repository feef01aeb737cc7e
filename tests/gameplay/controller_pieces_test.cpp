/*
 * Checks that the gameplay controller reports an incomplete set-up in the log and carries on
 * without throwing. One test loads scenes that lack one of the instances a level needs and calls
 * the controller's operations on them. The other starts a complete level, takes two of the
 * controller's pieces away and looks for their messages.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/gameplay_scene.hpp"
#include "gameplay/game_play_buttons.hpp"
#include "gameplay/game_play_controller.hpp"
#include "gameplay_fixture.hpp"
#include "state/game_objects_container.hpp"
#include "state/game_state_handler.hpp"
#include "state/level_session.hpp"
#include "support/world_fixture.hpp"

namespace skycar {
namespace {

// Every operation scripts and buttons know by the controller's name, with a plain argument;
// not the scene switches, which need no level and would end this one.
void call_every_operation(World& world, GamePlayController& controller) {
  // Takes the operations from the class's reflected members, so a newly registered method is
  // covered without a change here.
  for (const Member& m : controller.class_info().members()) {
    if (m.kind != Member::Kind::Method || m.name == "btn_Next" || m.name == "btn_Replay" ||
        m.name == "btn_MainMenu")
      continue;
    SCOPED_TRACE(m.name);
    EXPECT_NO_THROW(m.invoke(world, &controller, m.arity == 0 ? Value{} : Value{0}));
  }
}

struct MissingCase {
  int present;  // how many of session, registry, state store, prefabs the scene has
  std::string missing;
};

class MissingInstanceTest : public testing::WorldFixture, public ::testing::Test {};

TEST_F(MissingInstanceTest, ASceneMissingOneOfTheLevelsInstancesNamesItAndRunsOn) {
  for (const MissingCase& c :
       {MissingCase{0, "Constants1"}, MissingCase{1, "GameObjectsContainer"},
        MissingCase{2, "GameStateHandler"}, MissingCase{3, "PrefabsContainer"}}) {
    SCOPED_TRACE(c.missing);
    scene("Broken", [&c](World& w) {
      // The instances are added in a fixed order and the first one absent is the one named: with
      // present = 2 the session and registry exist, so GameStateHandler is reported. The
      // registry's prefabsContainer is never set, which makes present = 3 the case without
      // prefabs.
      if (c.present > 0) w.create_object("Constants1").add_component<LevelSession>();
      if (c.present > 1)
        w.create_object("GameObjectsContainer").add_component<GameObjectsContainer>();
      if (c.present > 2) w.create_object("GameStateHandler").add_component<GameStateHandler>();
      content::add_gameplay_controller(w.create_object("GamePlayController"));
    });
    log->clear();
    ASSERT_TRUE(load("Broken"));
    step(3);
    EXPECT_TRUE(has_log("GamePlayController: the scene has no " + c.missing +
                        ", so the level's operations do nothing"));
    auto* controller = world().find_first<GamePlayController>();
    ASSERT_NE(controller, nullptr);
    call_every_operation(world(), *controller);
    step(90);  // past any ending's wait
    EXPECT_TRUE(has_log("GamePlayButtons: the scene has no " + c.missing));
    EXPECT_TRUE(has_log("VehicleTransformation: the scene has no " + c.missing));
    EXPECT_TRUE(has_log("LevelOutcome: the scene has no " + c.missing));
  }
}

using ControllerPiecesTest = testing::GameplayTest;

TEST_F(ControllerPiecesTest, AnOperationWhosePieceIsNotSetSaysSoAndDoesNothing) {
  play_level(1, 1);
  GamePlayController& c = controller();
  // The two pieces cover both ways in: buttons is needed by a direct call, clock by the update of
  // each frame.
  c.buttons = nullptr;
  c.clock = nullptr;
  log->clear();
  c.call("btn_pause");
  EXPECT_TRUE(has_log("GamePlayController.btn_pause: no GamePlayButtons is set"));
  EXPECT_FALSE(session().isLevelPause);
  step(3);
  int reports = 0;
  // Counts equal lines, because has_log() could not tell one report from three.
  for (const LogLine& line : log->lines())
    reports += line.text == "GamePlayController.update: no LevelClock is set";
  EXPECT_EQ(reports, 1);  // once, not every frame
}

}  // namespace
}  // namespace skycar
