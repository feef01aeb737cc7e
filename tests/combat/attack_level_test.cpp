/*
 * Plays one robot encounter in the real GamePlay scene, from the robot's first sight of the car to
 * the panel shown for a lost level. The fixture provides the services and systems, and play_level
 * stores the level choice before loading the scene. The test then moves the robot close to the car
 * and waits for one stage after another: target found, patrol halted, rounds in flight, health
 * falling, level failed. Each wait has a time limit, so a stage that fails to come ends the test
 * instead of hanging it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "combat/damage_manager.hpp"
#include "combat/enemy_patrol.hpp"
#include "combat/find_target_and_attack.hpp"
#include "combat/weapon_controller_ai.hpp"
#include "content/assets.hpp"
#include "content/content.hpp"
#include "gameplay/game_play_controller.hpp"
#include "platform/input/install_input.hpp"
#include "platform/nav/navigation.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/world/audio_system.hpp"
#include "state/game_objects_container.hpp"
#include "state/level_session.hpp"
#include "support/world_fixture.hpp"

namespace skycar {
namespace {

// The game's own "GamePlay" scene from the game's data files, with the engine systems the
// game host installs.
struct GamePlayLevelTest : ::testing::Test, testing::WorldFixture {
  // Base classes are built before members, so world() can already be used in these initializers.
  content::Assets assets{"assets"};
  BasicApp app{world().log(), "com.example.skycar"};
  RecordingUrlOpener urls{world().log()};

  GamePlayLevelTest() {
    World& w = world();
    w.provide<content::Assets>(assets);
    w.provide<App>(app);
    w.provide<UrlOpener>(urls);
    input::install_input(w);
    install_physics(w);
    install_navigation(w);
    install_audio(w);
    register_content(w, config);
  }

  // The store must be filled before the load, since the level is chosen through it. A failed
  // ASSERT_TRUE leaves only this helper, not the test that called it.
  void play_level(int level) {
    store.set_int("level", level);
    store.set_int("levelUnlock", level);
    store.set_int("itemselected", 1);
    ASSERT_TRUE(load("GamePlay"));
    step();
    world().find_first<GamePlayController>()->HideObjectiveDialogue();
  }
  // Checks before each step and once more after the last, so a limit of 3.0 allows 180 steps and
  // 181 checks.
  template <class F>
  bool run_until(F done, double max_seconds) {
    for (int i = 0; i < static_cast<int>(max_seconds * 60.0); ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }
  int live_enemy_rounds() {
    int n = 0;
    // Objects already marked for destruction are left out, so a spent round is not counted as
    // live.
    for (auto& o : world().objects()) n += !o->pending_destroy() && o->compare_tag("EnemyBullet");
    return n;
  }
};

TEST_F(GamePlayLevelTest, ARobotThatFindsTheCarShootsItDownAndTheLevelIsLost) {
  play_level(3);  // one robot
  GameObjectsContainer& registry = *GameObjectsContainer::Instance(world());
  LevelSession& session = *LevelSession::Instance(world());
  GameObject& car = *registry.groundCarRunning;
  ASSERT_TRUE(car.compare_tag("Player"));
  auto* robot = world().find_first<FindTargetAndAttack>();
  ASSERT_NE(robot, nullptr);
  auto* patrol = robot->game_object().get_component<EnemyPatrol>();
  ASSERT_NE(patrol, nullptr);
  ASSERT_NE(robot->weapAI.get(), nullptr);
  step(60);
  EXPECT_FALSE(robot->target);  // the level starts out of its sight
  EXPECT_TRUE(patrol->enabled());

  // A short life, so that the test sees the end of it; the health bar follows the car.
  car.get_component<DamageManager>()->HP = 80;
  // The session keeps its own health number beside the car's HP, so both are lowered to the same
  // value.
  session.PlayerHealth = 80;
  Vec3 ahead = car.transform().position() + Vec3(0.f, 0.f, -15.f);
  // Moves the robot through its navigation agent, to 15 units from the car along the world's z
  // axis.
  ASSERT_TRUE(patrol->agent->warp(ahead));

  ASSERT_TRUE(run_until([&] { return robot->target == &car; }, 1.0));
  step();
  EXPECT_FALSE(patrol->enabled());
  EXPECT_FALSE(patrol->target);
  EXPECT_TRUE(patrol->agent->is_stopped());
  ASSERT_TRUE(run_until([&] { return live_enemy_rounds() > 0; }, 3.0));
  EXPECT_TRUE(robot->weapAI->StartFire);

  ASSERT_TRUE(run_until([&] { return session.PlayerHealth < 80; }, 3.0));
  EXPECT_TRUE(has_log("PlayerCometCar"));  // a round struck the car itself
  ASSERT_TRUE(run_until([&] { return session.isLevelFail; }, 20.0));
  EXPECT_EQ(session.PlayerHealth, 0);
  GameObject& lost = *registry.uI.gameOverPanel;
  EXPECT_FALSE(lost.active_self());
  // The panel is still hidden 0.9 s after the loss and shown by 1.1 s, which pins its delay to
  // about one second.
  run_seconds(0.9);
  EXPECT_FALSE(lost.active_self());
  run_seconds(0.2);
  EXPECT_TRUE(lost.active_self());
}

}  // namespace
}  // namespace skycar
