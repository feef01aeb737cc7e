/*
 * Plays levels to their end and checks what a win or a loss stores, shows and pays. The result
 * flags are set at once, while the panels follow about a second later, so tests check before and
 * after run_seconds(). Wins come from enemy kills or from staying in a parking zone, losses from
 * zero health or from the level's own LevelFail(). Two derived fixtures add a parking zone or an
 * intro camera through level_content, which they set in their constructors, before a level is
 * loaded.
 */
#include <gtest/gtest.h>

#include "common/visibility.hpp"
#include "gameplay/game_win_conditions.hpp"
#include "gameplay/level_controller.hpp"
#include "gameplay/level_start_camera.hpp"
#include "gameplay_fixture.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/image.hpp"
#include "platform/world/camera.hpp"

namespace skycar {
namespace {

using LevelOutcomeTest = testing::GameplayTest;

// One won level: what is stored beforehand, then what the win must leave. The coins follow 200 +
// 100 * level, so level 3 pays 500 and level 16 pays 1800.
struct WinCase {
  int level;
  int unlock;
  int rate_us;
  int coins;
  int unlock_after;
  bool rate_prompt;
  bool next_button;
};

TEST_F(LevelOutcomeTest, WinningByTheEnemyObjectivePaysUnlocksAndShowsItsPanel) {
  // Level 3 runs twice to show that the rating prompt depends on rateUs: it appears at 0 and stays
  // away at 1. Level 2 with unlock 5 shows that replaying an earlier level leaves the unlock
  // alone.
  for (WinCase w :
       {WinCase{1, 1, 0, 300, 2, false, true}, WinCase{3, 3, 0, 500, 4, true, true},
        WinCase{3, 3, 1, 500, 4, false, true}, WinCase{2, 5, 0, 400, 5, false, true},
        WinCase{15, 15, 0, 1700, 16, true, true}, WinCase{16, 16, 0, 1800, 16, true, false}}) {
    SCOPED_TRACE(w.level);
    // Clears the coins of the case before, as the checks below compare the stored total with a
    // single reward.
    store.delete_all();
    play_level(w.level, w.unlock);
    // Comes after play_level(), which itself stores rateUs as 0.
    state().set_RateUs(w.rate_us);
    log->clear();

    kill_enemy();
    EXPECT_FALSE(session().isLevelWin);
    kill_enemy();
    EXPECT_TRUE(session().isLevelWin);
    EXPECT_TRUE(session().isLevelPause);
    EXPECT_FALSE(state().get_IsFirsTime());
    EXPECT_TRUE(has_log("Level Complete"));
    EXPECT_TRUE(has_log(std::to_string(w.coins) + " Coins Added"));
    EXPECT_EQ(store.get_int("coins", 0), w.coins);
    EXPECT_EQ(text_of("levelWinRewardText"), std::to_string(w.coins));
    EXPECT_TRUE(registry().gamePlayActionAudioSource->is_playing());
    EXPECT_EQ(registry().gamePlayActionAudioSource->clip->name, "win");

    // Stops two frames short of the one-second wait, where neither panel is up and the level
    // number has not moved; the next two frames complete it.
    run_seconds(1.0 - 2 * kFrame);
    EXPECT_FALSE(shown("levelCompletePanel"));
    EXPECT_FALSE(shown("rateUsPanel"));
    EXPECT_EQ(state().get_Level(), w.level);
    run_seconds(2 * kFrame);
    EXPECT_EQ(state().get_Level(), w.level + 1);
    EXPECT_EQ(state().get_LevelUnlock(), w.unlock_after);
    EXPECT_EQ(store.get_int("level", 0), w.level + 1);
    EXPECT_EQ(shown("rateUsPanel"), w.rate_prompt);
    // The two panels exclude each other: the rating prompt takes the place of the level-complete
    // panel.
    EXPECT_EQ(shown("levelCompletePanel"), !w.rate_prompt);
    EXPECT_EQ(shown("nextButton"), w.next_button);
    EXPECT_FALSE(shown("hudPanel"));
    EXPECT_FALSE(shown("groundCarControlsPanel"));
    EXPECT_FLOAT_EQ(world().time().time_scale(), kPaused);
    EXPECT_TRUE(audio->paused());

    // A further kill neither wins again nor pays again.
    kill_enemy();
    EXPECT_EQ(store.get_int("coins", 0), w.coins);
  }
}

TEST_F(LevelOutcomeTest, FreeModeKillsNeverEndTheLevel) {
  store_progress(2, 2);
  start_level(GameStateHandler::GameMode::FreePlayMode);
  // Six kills go past the free-mode level's five enemies, so a win by count would have happened by
  // now.
  for (int i = 0; i < 6; ++i) kill_enemy();
  EXPECT_FALSE(session().isLevelWin);
  EXPECT_TRUE(state().get_IsFirsTime());
}

TEST_F(LevelOutcomeTest, LosingShowsTheGameOverPanelAndHidesSkipOnlyOnTheLastLevel) {
  for (int level : {5, 16}) {
    SCOPED_TRACE(level);
    store.delete_all();
    play_level(level, level);
    // Any health left keeps the level going; the same call ends it only at 0.
    session().PlayerHealth = 10;
    controller().call("UpdatePlayerDeath");
    EXPECT_FALSE(session().isLevelFail);

    session().PlayerHealth = 0;
    controller().call("UpdatePlayerDeath");
    // Repeated to show that a level fails once: the clip's play count below stays at 1.
    controller().call("UpdatePlayerDeath");
    EXPECT_TRUE(session().isLevelFail);
    EXPECT_TRUE(session().isLevelPause);
    EXPECT_EQ(audio->play_count("fail"), 1);
    EXPECT_TRUE(audio->paused());
    // The failure clip is still playing although the audio system is paused.
    EXPECT_TRUE(registry().gamePlayActionAudioSource->is_playing());

    run_seconds(1.0);
    EXPECT_TRUE(shown("gameOverPanel"));
    EXPECT_FALSE(shown("hudPanel"));
    EXPECT_FALSE(shown("groundCarControlsPanel"));
    // Level 5 has a next level to skip to, level 16 does not.
    EXPECT_EQ(shown("btnSkip"), level < kLevels);
    EXPECT_FLOAT_EQ(world().time().time_scale(), kPaused);
    EXPECT_EQ(state().get_Level(), level);
    EXPECT_EQ(store.get_int("coins", 0), 0);
    // The audio system lives on into the next round, whose count has to start from zero.
    audio->clear_played();
  }
}

TEST_F(LevelOutcomeTest, LevelFailFromContentEndsTheLevel) {
  play_level(2, 2);
  world().find_first<LevelController>()->LevelFail();
  EXPECT_TRUE(session().isLevelFail);
  EXPECT_TRUE(has_log("Level Fail Called"));
  run_seconds(1.0);
  EXPECT_TRUE(shown("gameOverPanel"));
}

class ParkingZoneTest : public testing::GameplayTest {
 protected:
  ParkingZoneTest() {
    level_content = [](GameObject& level, int) {
      World& w = level.world();
      GameObject& zone_object = w.create_object("ParkingZone", &level);
      GameObject& canvas = w.create_object("parkingImageCanvas", &level);
      auto& zone = zone_object.add_component<GameWinConditions>();
      zone.parkingImageCanvas = canvas.add_component<ui::Canvas>();
      zone.parkingImage = w.create_object("parkingImage", &canvas).add_component<ui::Image>();
      // Starts hidden, so only a vehicle entering the zone can bring it up.
      canvas.set_active(false);
    };
  }
  GameWinConditions& zone() { return *world().find_first<GameWinConditions>(); }
  // Makes a collider whose object carries the tag, to be handed straight to the trigger methods
  // without moving anything into the zone.
  Collider& collider_tagged(const char* tag) {
    GameObject& o = world().create_object(std::string(tag) + "Probe");
    o.set_tag(tag);
    return o.add_component<BoxCollider>();
  }
};

TEST_F(ParkingZoneTest, ProgressDrainsOutsideAndTheZoneWinsOnce) {
  play_level(2, 2);
  Collider& car = collider_tagged("Player");
  Collider& robot = collider_tagged("RoboEnemy");

  zone().on_trigger_enter(robot);
  EXPECT_FALSE(zone().isPlayerEnteredPosition);
  zone().on_trigger_enter(car);
  EXPECT_TRUE(shown("parkingImageCanvas"));
  run_seconds(1.5);
  // 1.5 seconds inside fill 0.75 of the image, so the full stay is 2 seconds.
  EXPECT_NEAR(zone().parkingImage->fill_amount(), 0.75f, 0.01f);

  // An enemy leaving must not end the stay of the car that is still inside.
  zone().on_trigger_exit(robot);
  EXPECT_TRUE(zone().isPlayerEnteredPosition);
  zone().on_trigger_exit(car);
  EXPECT_FALSE(shown("parkingImageCanvas"));
  run_seconds(1.0);
  // Time outside drains at the rate it was gained: 1.5 - 1.0 = 0.5 seconds.
  EXPECT_NEAR(zone().totalTimeInPosition, 0.5f, 0.01f);

  zone().on_trigger_enter(collider_tagged("FlyCar"));
  // The flying car carries on from the remaining 0.5: after 1.45 seconds it has 1.95, just short
  // of 2, and another 0.1 takes it over.
  run_seconds(1.45);
  EXPECT_FALSE(session().isLevelWin);
  run_seconds(0.1);
  EXPECT_TRUE(session().isLevelWin);
  EXPECT_FALSE(shown("parkingImageCanvas"));
  EXPECT_TRUE(has_log("Level Win Called"));
  EXPECT_TRUE(has_log("Level Complete"));
  // The parking win does not count as an enemy-objective win.
  EXPECT_TRUE(state().get_IsFirsTime());
  run_seconds(1.0);
  EXPECT_EQ(store.get_int("coins", 0), 400);
  EXPECT_TRUE(shown("levelCompletePanel"));
}

TEST_F(ParkingZoneTest, NoWinWhilePaused) {
  play_level(2, 2);
  zone().on_trigger_enter(collider_tagged("Player"));
  controller().call("btn_pause");
  // Fills the stay by hand, so the pause is the only thing that can hold the win back.
  zone().totalTimeInPosition = zone().maxTimeToStayInPosition;
  step(3);
  EXPECT_FALSE(session().isLevelWin);
  controller().call("btn_resume");
  step();
  EXPECT_TRUE(session().isLevelWin);
}

class IntroCameraTest : public testing::GameplayTest {
 protected:
  IntroCameraTest() {
    level_content = [](GameObject& level, int) {
      World& w = level.world();
      // The scene makes btnSkip active, so it is hidden here to prove that the intro camera is
      // what shows it.
      set_shown(GameObjectsContainer::Instance(w)->uI.btnSkip, false);
      GameObject& transformer = w.create_object("TransformerCamera", &level);
      transformer.set_active(false);
      GameObject& intro = w.create_object("IntroCamera", &level);
      intro.add_component<Camera>();
      // Added after the Camera on the same object, which it takes as its LevelsCamera.
      intro.add_component<LevelStartCamera>().TransformerCamera = transformer;
    };
  }
};

TEST_F(IntroCameraTest, SkipButtonShowsForTheIntroAndStoppingHandsTheViewOver) {
  play_level(2, 2);
  GameObject& intro = *world().find_object("IntroCamera");
  LevelStartCamera& camera = *intro.get_component<LevelStartCamera>();
  EXPECT_TRUE(shown("btnSkip"));
  EXPECT_EQ(camera.LevelsCamera.get(), intro.get_component<Camera>());
  camera.StopLevelCamera();
  EXPECT_FALSE(intro.get_component<Camera>()->enabled());
  EXPECT_TRUE(shown("TransformerCamera"));
  EXPECT_FALSE(intro.active_self());
  EXPECT_FALSE(shown("btnSkip"));
  EXPECT_EQ(camera.get_GameManager(), &controller());
}

}  // namespace
}  // namespace skycar
