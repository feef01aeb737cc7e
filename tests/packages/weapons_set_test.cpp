/*
 * Builds a vehicle with three launchers and checks which ones its controller collects, in what
 * order, and which one it fires. The list is ready as soon as the template is instantiated, while
 * the OnActive marks follow CurrentWeapon when a frame runs.
 */
#include <gtest/gtest.h>

#include "weapons_fixture.hpp"

namespace skycar::test {
namespace {

using WeaponSetTest = WeaponsFixture;

// A vehicle template: guns under its body, one of them on an inactive mount.
Template armed_vehicle() {
  return {"vehicle", [](GameObject& root) {
            World& w = root.world();
            auto& bullets = w.create_object("bullets", &root).add_component<WeaponLauncher>();
            bullets.Projectile = bullet_template();
            GameObject& spare = w.create_object("spare", &root);
            spare.add_component<WeaponLauncher>();
            // Switched off before the controller is added below, so this launcher must stay out of
            // the list.
            spare.set_active(false);
            GameObject& wing = w.create_object("wing", &root);
            // Sits one level deeper, under the wing, so a search of direct children alone would
            // miss it.
            auto& missiles = w.create_object("missiles", &wing).add_component<WeaponLauncher>();
            missiles.Projectile = missile_template();
            root.add_component<WeaponController>();
          }};
}

TEST_F(WeaponSetTest, ControllerGathersActiveLaunchersInHierarchyOrder) {
  GameObject& v = world.instantiate(armed_vehicle());
  auto* wc = v.get_component<WeaponController>();
  ASSERT_EQ(wc->WeaponLists.size(), 2u);
  EXPECT_EQ(wc->WeaponLists[0]->game_object().name(), "bullets");
  EXPECT_EQ(wc->WeaponLists[1]->game_object().name(), "missiles");
  EXPECT_EQ(wc->WeaponLists[1]->TargetTag.get(), wc->TargetTag.get());
}

TEST_F(WeaponSetTest, ControllerFiresOnlyWhenToldAndMarksTheSelectedLauncher) {
  GameObject& v = world.instantiate(armed_vehicle());
  auto* wc = v.get_component<WeaponController>();
  frames(2);
  EXPECT_TRUE(world.find_all<Bullet>().empty());
  EXPECT_TRUE(wc->WeaponLists[0]->OnActive);
  EXPECT_FALSE(wc->WeaponLists[1]->OnActive);

  // The argument selects launcher 1 as well as firing it; the call without one, below, fires
  // whatever CurrentWeapon holds.
  wc->call("LaunchWeapon", 1);
  EXPECT_EQ(wc->CurrentWeapon, 1);
  EXPECT_EQ(world.find_all<Missile>().size(), 1u);
  // The marks are read after a frame because the controller moves them while the world steps.
  frames(1);
  EXPECT_FALSE(wc->WeaponLists[0]->OnActive);
  EXPECT_TRUE(wc->WeaponLists[1]->OnActive);

  wc->CurrentWeapon = 0;
  wc->call("LaunchWeapon");
  EXPECT_EQ(world.find_all<Bullet>().size(), 1u);
}

}  // namespace
}  // namespace skycar::test
