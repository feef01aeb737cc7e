/*
 * Sends the same damage three times to one object and checks that health, death effect and removal
 * answer to a single death.
 */
#include <gtest/gtest.h>

#include "weapons_fixture.hpp"

namespace skycar::test {
namespace {

using DamageTest = WeaponsFixture;

TEST_F(DamageTest, DamageableDiesOnceAndLeavesItsEffect) {
  GameObject& crate = world.create_object("crate");
  auto& d = crate.add_component<Damageable>();
  d.HP = 30;
  d.DeathEffect = explosion_template(2.f);
  Ref<GameObject> ref = &crate;
  crate.send_message("ApplyDamage", to_value(DamagePackage{20, {}}));
  EXPECT_EQ(d.HP, 10);
  crate.send_message("ApplyDamage", to_value(DamagePackage{20, {}}));
  // HP already stands at 10 - 20 = -10; another subtraction would give -30.
  crate.send_message("ApplyDamage", to_value(DamagePackage{20, {}}));
  EXPECT_EQ(d.HP, -10) << "no damage after death";
  EXPECT_EQ(world.find_all<Explosion>().size(), 1u);
  frames(1);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace skycar::test
