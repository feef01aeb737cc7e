/*
 * Starts levels through the gameplay fixture and checks what the player meets: the scene content,
 * the placed car, the session's targets, the HUD texts, and whether time and sound run. Progress
 * is stored before the start, since the level, car and targets follow from it. The tests then
 * compare the world, the registry and the session, state that the fixture shares with the game
 * code. HUD checks come after a step where a value was written directly.
 */
#include <gtest/gtest.h>

#include "combat/damage_manager.hpp"
#include "gameplay/level_controller.hpp"
#include "gameplay_fixture.hpp"
#include "platform/input/touch_control_layer.hpp"
#include "platform/ui/slider.hpp"
#include "platform/world/follow_camera.hpp"
#include "platform/world/minimap.hpp"

namespace skycar {
namespace {

using LevelStartTest = testing::GameplayTest;

TEST_F(LevelStartTest, ChallengeLevelFourBuildsItsContentAndWaitsOnTheObjective) {
  store_progress(4, 4, 0, 2);
  start_level();
  EXPECT_NE(world().find_object("City"), nullptr);
  EXPECT_NE(world().find_object("Level4"), nullptr);
  // A neighbouring level's content must not be built beside that of the stored level.
  EXPECT_EQ(world().find_object("Level3"), nullptr);
  EXPECT_TRUE(shown("objectiveDialoguePanel"));
  EXPECT_EQ(text_of("objectiveText"),
            "Enemies Started an Air Attack, You need to save the City. Go and Destroy 2 Flying "
            "Cars!");
  EXPECT_FLOAT_EQ(world().time().time_scale(), kPaused);
  EXPECT_TRUE(has_log("Pause TimeScale Called"));

  controller().HideObjectiveDialogue();
  EXPECT_FALSE(shown("objectiveDialoguePanel"));
  EXPECT_FLOAT_EQ(world().time().time_scale(), 1.f);
  EXPECT_TRUE(has_log("Resume TimeScale Called"));
}

TEST_F(LevelStartTest, LevelControllerPlacesTheChosenCarAndSetsTheTargets) {
  // The last argument is the chosen vehicle, so 2 must place GroundCar2.
  store_progress(4, 4, 0, 2);
  start_level();
  GameObject* car = registry().groundCarRunning.get();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->name(), "GroundCar2");
  EXPECT_FLOAT_EQ(car->transform().position().x, 40.f);
  EXPECT_EQ(registry().levelController.get(), world().find_first<LevelController>());
  EXPECT_EQ(registry().gamePlayController.get(), &controller());
  EXPECT_EQ(session().PlayerHealth, kGroundCarHp);
  EXPECT_EQ(session().enemiesToKill, kLevelEnemies);
  EXPECT_EQ(session().totalEnemiesTokill, kLevelEnemies);
  EXPECT_EQ(session().pointsToReach, 7);
  EXPECT_EQ(session().totalPointsToReach, 7);

  // At start the ground camera and the map follow the car, and the touch layer is in state 1.
  EXPECT_EQ(registry().groundCarRunningCamera->get_component<CarFollowCamera>()->target(), car);
  EXPECT_EQ(registry().mapCamera->get_component<MinimapOverlay>()->target(), car);
  EXPECT_EQ(input::TouchControlLayer::PlayerState(world()), 1);
  EXPECT_FALSE(input::TouchControlLayer::VehicleChanged(world()));
  EXPECT_EQ(registry().gamePlayActionAudioSource.get(),
            controller().game_object().get_component<AudioSource>());
}

TEST_F(LevelStartTest, HudShowsHealthKillsAndCoins) {
  play_level(2, 2);
  EXPECT_EQ(text_of("enemiesToKillText"), "0/2");
  kill_enemy();
  EXPECT_EQ(text_of("enemiesToKillText"), "1/2");

  session().PlayerHealth = 320;
  step();
  EXPECT_FLOAT_EQ(ui().playerHealthSlider->value(), 320.f);

  // Coins credited behind the store object's back show on the next frame.
  store.set_int("coins", 75);
  step();
  EXPECT_EQ(text_of("totalCoins"), "75");
  EXPECT_EQ(state().get_LevelUnlock(), 2);
}

TEST_F(LevelStartTest, ALevelStartsRunningAndAudibleAfterAFrozenEndScreen) {
  // Leaves time held and the audio paused, as an end screen would. The start has to undo both, or
  // the new level would stand still in silence.
  world().time().set_time_scale(kPaused);
  audio->set_paused(true);
  store_progress(2, 2);
  start_level(GameStateHandler::GameMode::FreePlayMode);
  // Free play runs at once, while the challenge level above stays at kPaused until its dialogue is
  // hidden.
  EXPECT_FLOAT_EQ(world().time().time_scale(), 1.f);
  EXPECT_FALSE(audio->paused());
}

}  // namespace
}  // namespace skycar
