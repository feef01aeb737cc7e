/*
 * Exercises a weapon launcher in a world stepped by hand at 60 frames a second: how often it
 * fires, what ammunition it uses, where its projectiles start and point, and what it aims at.
 * Projectiles exist as soon as Shoot returns, so tests count them, through a shared counter in the
 * template or by searching the world, without a step in between. Aiming and the wait between shots
 * need frames to pass.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "weapons_fixture.hpp"

namespace skycar::test {
namespace {

using LauncherTest = WeaponsFixture;

TEST_F(LauncherTest, FiresOncePerIntervalWhileAskedEveryFrame) {
  auto built = std::make_shared<int>(0);
  WeaponLauncher& l = launcher(counted(built), 0.5f);
  std::vector<int> volley_frames;
  // Ninety frames hold three volleys: after 1, 31 and 61 the next would fall on frame 91.
  for (int frame = 1; frame <= 90; ++frame) {
    world.step(kFrame);
    int before = *built;
    l.Shoot();
    if (*built > before) volley_frames.push_back(frame);
  }
  // 0.5 s at 60 frames a second is 30 frames, counted in game time.
  EXPECT_EQ(volley_frames, (std::vector<int>{1, 31, 61}));
}

TEST_F(LauncherTest, AmmunitionRunsOutUnlessUnlimited) {
  auto built = std::make_shared<int>(0);
  WeaponLauncher& l = launcher(counted(built));
  l.UnlimitedAmmo = false;
  l.Ammo = 3;
  for (int i = 0; i < 5; ++i) {
    l.Shoot();
    frames(1);
  }
  EXPECT_EQ(*built, 3);
  EXPECT_EQ(l.Ammo, 0);
  EXPECT_FALSE(l.ready());

  // With unlimited ammunition an empty launcher still fires, and the count stays at 0 instead of
  // going negative.
  l.UnlimitedAmmo = true;
  l.Shoot();
  EXPECT_EQ(*built, 4);
  EXPECT_EQ(l.Ammo, 0);
}

TEST_F(LauncherTest, TimeScaleSlowsTheFireRate) {
  auto built = std::make_shared<int>(0);
  WeaponLauncher& l = launcher(counted(built), 0.5f);
  // 120 frames are 2 s unscaled but only 0.0002 s of game time at this scale, far short of the 0.5
  // s interval, so only the first call fires.
  world.time().set_time_scale(0.0001f);
  for (int i = 0; i < 120; ++i) {
    l.Shoot();
    frames(1);
  }
  EXPECT_EQ(*built, 1);
}

TEST_F(LauncherTest, VolleyLeavesTheMuzzleWithinTheSpread) {
  WeaponLauncher& l = launcher(bullet_template());
  l.ProjectilesPerShot = 4;
  l.Spread = 5.f;
  l.MuzzleOffset = {0.f, 0.f, 2.f};
  l.transform().set_position({10.f, 0.f, 0.f});
  l.Shoot();
  auto bullets = world.find_all<Bullet>();
  ASSERT_EQ(bullets.size(), 4u);
  bool any_turned = false;
  for (Bullet* b : bullets) {
    expect_position(b->transform().position(), {10.f, 0.f, 2.f});
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp.
    float angle =
        glm::degrees(std::acos(clamp(glm::dot(b->transform().forward(), kForward), -1.f, 1.f)));
    // Two turns of up to 5 degrees about perpendicular axes combine to at most about 5 * sqrt(2) =
    // 7.07 degrees.
    EXPECT_LE(angle, 5.f * std::sqrt(2.f) + 0.01f);
    any_turned = any_turned || angle > 0.01f;
  }
  EXPECT_TRUE(any_turned);
}

TEST_F(LauncherTest, ProjectilesShareTheTagsAndSpareTheShooter) {
  GameObject& craft = world.create_object("craft");
  craft.add_component<BoxCollider>();
  auto& body = craft.add_component<Rigidbody>();
  body.set_use_gravity(false);
  body.set_velocity({0.f, 0.f, 20.f});
  auto& l = world.create_object("gun", &craft).add_component<WeaponLauncher>();
  l.Projectile = missile_template();
  l.InheritVelocity = true;

  l.Shoot();
  auto missiles = world.find_all<Missile>();
  ASSERT_EQ(missiles.size(), 1u);
  Missile& m = *missiles[0];
  EXPECT_EQ(m.TargetTag.get(), l.TargetTag.get());
  // The owner is the craft that carries the gun, not the gun object the launcher sits on.
  EXPECT_EQ(m.Owner.get(), &craft);
  expect_position(m.InheritedVelocity, {0.f, 0.f, 20.f});
}

TEST_F(LauncherTest, ActiveLauncherTracksTheNearestTargetAhead) {
  WeaponLauncher& l = launcher(missile_template());
  world.create_object("far").set_tag("Enemy");
  world.find_object("far")->transform().set_position({0.f, 0.f, 100.f});
  GameObject& near = world.create_object("near");
  near.set_tag("Enemy");
  near.transform().set_position({0.f, 2.f, 40.f});
  // At 10 units this is the closest of the three, so it would be chosen if distance alone decided.
  GameObject& behind = world.create_object("behind");
  behind.set_tag("Enemy");
  behind.transform().set_position({0.f, 0.f, -10.f});

  frames(1);
  EXPECT_FALSE(l.Target) << "an inactive launcher does not aim";
  l.OnActive = true;
  frames(1);
  EXPECT_EQ(l.Target.get(), &near);
  l.Shoot();
  EXPECT_EQ(world.find_all<Missile>().at(0)->Target.get(), &near);
}

// A launcher that needs a lock fires only at a target in clear sight, selected or not; a wall
// on its sight layers hides the target, and it then fires nothing rather than into the wall.
TEST_F(LauncherTest, LockedLauncherFiresOnlyAtATargetInSight) {
  WeaponLauncher& l = launcher(missile_template());
  l.RequireLock = true;
  std::uint32_t walls = LayerTable::bit(world.layers().layer("Default"));
  // Only the Default layer blocks sight; the enemy is put on another layer below so that its own
  // collider cannot hide it.
  l.SightMask = walls;
  GameObject& enemy = target("enemy", {0.f, 0.f, 60.f}).game_object();
  enemy.set_layer("Enemy");
  GameObject& wall = world.create_object("wall");
  wall.transform().set_position({0.f, 0.f, 30.f});
  auto& box = wall.add_component<BoxCollider>();
  box.set_size({20.f, 10.f, 1.f});

  struct Case {
    bool wall_there;
    bool locked;
  };
  for (Case c : {Case{true, false}, Case{false, true}}) {
    wall.set_active(c.wall_there);
    frames(1);
    EXPECT_EQ(l.locked(), c.locked) << "wall " << c.wall_there;
    std::size_t before = world.find_all<Missile>().size();
    l.Shoot();
    EXPECT_EQ(world.find_all<Missile>().size() - before, c.locked ? 1u : 0u);
  }
  EXPECT_EQ(world.find_all<Missile>().back()->Target.get(), &enemy);
}

}  // namespace
}  // namespace skycar::test
