#include "gameplay_scene_fixture.hpp"
#include "platform/input/hold_button.hpp"
#include "platform/input/input_query.hpp"
#include "platform/packages/weapons/missile.hpp"
#include "platform/physics/physics.hpp"

namespace skycar::testing {
namespace {

// Level 1 has one enemy flying car. The player turns into the flying car and holds its missile
// button; the missile flies, explodes on the enemy, and the kill wins the level.
TEST_F(GameplaySceneTest, HeldMissileButtonDestroysTheEnemyAndWinsTheLevel) {
  play_level(1);
  controller().call("CarToFlyCar");
  step(2);
  GameObject* craft = registry().flyingCarRunning.get();
  ASSERT_NE(craft, nullptr);
  Ref<GameObject> enemy = world().find_with_tag("FlyEnemy");
  ASSERT_TRUE(enemy);
  const Transform& at = craft->transform();
  enemy->transform().set_position(at.position() + at.forward() * 45.f + kUp * 1.3f);
  EXPECT_EQ(text_of("enemiesToKillText"), "0/1");

  input::HoldButton* fire = input::find_hold_button(world(), "btnMissile");
  ASSERT_NE(fire, nullptr);
  ASSERT_TRUE(fire->press());
  bool missile_seen = false;
  for (int frame = 0; frame < 240 && enemy; ++frame) {
    step();
    missile_seen = missile_seen || !world().find_all<Missile>().empty();
  }
  fire->release();

  EXPECT_TRUE(missile_seen);
  EXPECT_FALSE(enemy) << "the enemy flying car survived";
  EXPECT_EQ(text_of("enemiesToKillText"), "1/1");
  EXPECT_TRUE(session().isLevelWin);
  EXPECT_FALSE(shown("levelCompletePanel"));
  run_seconds(1.1);
  EXPECT_TRUE(shown("levelCompletePanel"));
  EXPECT_EQ(store.get_int("coins", 0), 300);
  EXPECT_EQ(store.get_int("levelUnlock", 0), 2);
}

// The HUD says when the missile has a target in clear sight, and only then does the missile
// button fire: never at a wall between the craft and the enemy, nor with the enemy behind.
TEST_F(GameplaySceneTest, MissileFiresOnlyWhileTheHudShowsALock) {
  play_level(1);
  controller().call("CarToFlyCar");
  step(2);
  GameObject* craft = registry().flyingCarRunning.get();
  ASSERT_NE(craft, nullptr);
  Ref<GameObject> enemy = world().find_with_tag("FlyEnemy");
  ASSERT_TRUE(enemy);
  const Transform& at = craft->transform();
  GameObject& wall = world().create_object("Wall");
  wall.add_component<BoxCollider>().set_size({30.f, 30.f, 1.f});
  input::HoldButton* fire = input::find_hold_button(world(), "btnMissile");
  ASSERT_NE(fire, nullptr);

  struct Case {
    const char* what;
    float enemy_ahead;  // metres along the craft's heading
    bool wall_between, locked;
  };
  const Case cases[] = {
      {"behind", -45.f, false, false},
      {"behind a wall", 45.f, true, false},
      {"in sight", 45.f, false, true},
  };
  for (const Case& c : cases) {
    enemy->transform().set_position(at.position() + at.forward() * c.enemy_ahead + kUp * 1.3f);
    wall.set_active(c.wall_between);
    wall.transform().set_position(at.position() + at.forward() * 20.f);
    wall.transform().set_rotation(at.rotation());
    step(1);
    EXPECT_EQ(shown("missileLock"), c.locked) << c.what;
    ASSERT_TRUE(fire->press());
    step(2);
    fire->release();
    EXPECT_EQ(!world().find_all<Missile>().empty(), c.locked) << c.what;
  }
}

}  // namespace
}  // namespace skycar::testing
