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
  controller().CarToFlyCar();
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

}  // namespace
}  // namespace skycar::testing
