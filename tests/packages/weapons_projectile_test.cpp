/*
 * Fires bullets, missiles and blasts at tagged boxes and reads what their hit recorders received.
 * Projectiles start at the origin facing +Z, so a box's z is its distance down the line of fire
 * and its x or y puts it off that line. Fields may be set on a projectile after it is created but
 * before the first step, which is when it begins to move. Because projectiles destroy themselves,
 * tests that outlive one watch it through a Ref, which turns false once the object is gone.
 */
#include <gtest/gtest.h>

#include "weapons_fixture.hpp"

namespace skycar::test {
namespace {

class ProjectileTest : public WeaponsFixture {
 protected:
  // Fires one projectile from the origin along +Z.
  template <class T>
  T& fire(const Template& t) {
    // The component is dereferenced unchecked, so T must sit on the template's root object. The
    // reference dangles once the projectile ends.
    return *world.instantiate(t, Vec3(0.f), kIdentity).get_component<T>();
  }
};

TEST_F(ProjectileTest, BulletDeliversItsDamageWithNoOwnerAndEnds) {
  HitRecorder& enemy = target("enemy", {0.f, 0.f, 30.f});
  Bullet& b = fire<Bullet>(bullet_template([](Bullet& b) { b.Damage = 15; }));
  b.Owner = &world.create_object("shooter");
  Ref<GameObject> bullet = &b.game_object();

  ASSERT_TRUE(frames_until([&] { return !bullet; }, 60));
  ASSERT_EQ(enemy.hits.size(), 1u);
  EXPECT_EQ(enemy.hits[0].Damage, 15);
  // The owner was set on the bullet above, yet the damage package arrives without it.
  EXPECT_FALSE(enemy.hits[0].Owner);
  EXPECT_NE(world.find_object("Spark"), nullptr) << "a hit leaves a spark";
}

TEST_F(ProjectileTest, FastBulletCannotTunnelThroughAThinWall) {
  // At 2000 units a second one frame covers about 33 units, while the wall is 0.05 thick. Testing
  // only where the bullet stands after each frame would step over it.
  HitRecorder& wall = target("wall", {0.f, 0.f, 50.f}, "Untagged", {10.f, 10.f, 0.05f});
  fire<Bullet>(bullet_template([](Bullet& b) { b.Speed = 2000.f; }));
  frames(10);
  EXPECT_EQ(wall.hits.size(), 1u);
}

TEST_F(ProjectileTest, BulletFliesThroughWhatItPasses) {
  struct Case {
    const char* blocker_tag;
    const char* why;
  };
  for (Case c : {Case{"Particle", "particles are passed"}, Case{"Bullet", "its own kind"}}) {
    SCOPED_TRACE(c.why);
    World& w = world;
    HitRecorder& blocker =
        target(std::string("blocker ") + c.blocker_tag, {0.f, 0.f, 10.f}, c.blocker_tag);
    HitRecorder& enemy = target("enemy", {0.f, 0.f, 30.f});
    GameObject& b = w.instantiate(bullet_template(), Vec3(0.f), kIdentity);
    b.set_tag("Bullet");
    frames(30);
    EXPECT_TRUE(blocker.hits.empty());
    EXPECT_EQ(enemy.hits.size(), 1u);
    // Both cases share one world, so the boxes must go before the next pass; a leftover enemy at z
    // = 30 would stand in the same place as the new one.
    w.destroy(blocker.game_object());
    w.destroy(enemy.game_object());
    frames(1);
  }
}

TEST_F(ProjectileTest, BulletSparesItsShooter) {
  GameObject& craft = world.create_object("craft");
  craft.add_component<BoxCollider>().set_size(Vec3(4.f));
  auto& craft_hits = craft.add_component<HitRecorder>();
  HitRecorder& enemy = target("enemy", {0.f, 0.f, 30.f});
  // Fired from inside the craft's own box.
  Bullet& b = fire<Bullet>(bullet_template());
  b.Owner = &craft;
  frames(30);
  EXPECT_TRUE(craft_hits.hits.empty());
  EXPECT_EQ(enemy.hits.size(), 1u);
}

TEST_F(ProjectileTest, DamageReachesTheVehicleWhoseChildPartWasHit) {
  GameObject& car = world.create_object("car");
  car.transform().set_position({0.f, 0.f, 30.f});
  // The recorder is on the car and the collider on its door, so the hit has to travel up from the
  // part to be counted.
  auto& car_hits = car.add_component<HitRecorder>();
  GameObject& part = world.create_object("door", &car);
  part.add_component<BoxCollider>().set_size(Vec3(2.f));
  fire<Bullet>(bullet_template());
  frames(30);
  EXPECT_EQ(car_hits.hits.size(), 1u);
}

TEST_F(ProjectileTest, MissileStrikesAndBursts) {
  HitRecorder& enemy = target("enemy", {0.f, 0.f, 20.f});
  fire<Missile>(missile_template([](Missile& m) { m.Damage = 40; }));
  ASSERT_TRUE(frames_until([&] { return !enemy.hits.empty(); }, 120));
  EXPECT_EQ(enemy.hits[0].Damage, 40);
  EXPECT_TRUE(world.find_all<Missile>().empty());
  EXPECT_FALSE(world.find_all<Explosion>().empty()) << "the burst look";
}

TEST_F(ProjectileTest, SeekingMissileTurnsOntoAnOffAxisTarget) {
  HitRecorder& enemy = target("enemy", {15.f, 0.f, 40.f});
  // The decoy mirrors the enemy at the same distance and angle, leaving the tag as the only thing
  // to tell them apart. The enemy lies atan(15 / 40), about 21 degrees, off the nose, inside the
  // 45 allowed.
  target("decoy", {-15.f, 0.f, 40.f}, "Friend");
  Missile& m = fire<Missile>(missile_template([](Missile& m) {
    m.SeekAngle = 45.f;
    m.TurnSpeed = 120.f;
  }));
  Ref<Missile> missile = &m;
  frames(5);
  ASSERT_TRUE(missile);
  EXPECT_EQ(missile->Target.get(), &enemy.game_object());
  ASSERT_TRUE(frames_until([&] { return !enemy.hits.empty(); }, 300));
}

TEST_F(ProjectileTest, ProjectileVanishesAtTheEndOfItsLife) {
  Ref<GameObject> b = &world.instantiate(bullet_template([](Bullet& b) { b.LifeTime = 0.5f; }));
  // Half a second is 30 frames: the bullet is checked at 25, still alive, and at 40, gone.
  frames(25);
  EXPECT_TRUE(b);
  frames(15);
  EXPECT_FALSE(b);
}

TEST_F(ProjectileTest, ExplosiveMissileDamagesOnlyTargetsInItsBlastOnceEach) {
  // The missile strikes the wall; only "Enemy" and "FlyEnemy" objects are its targets.
  target("wall", {0.f, 0.f, 20.f}, "Untagged", Vec3(1.f));
  HitRecorder& enemy = target("enemy", {4.f, 0.f, 20.f}, "Enemy", Vec3(1.f));
  HitRecorder& fly_enemy = target("fly", {-4.f, 0.f, 20.f}, "FlyEnemy", Vec3(1.f));
  HitRecorder& friendly = target("friend", {0.f, 4.f, 20.f}, "Player", Vec3(1.f));
  HitRecorder& far_enemy = target("far", {0.f, 0.f, 60.f}, "Enemy", Vec3(1.f));
  HitRecorder& big = target("big", {0.f, -4.f, 20.f}, "Enemy", Vec3(1.f));
  // Gives "big" a second collider inside the blast, at (1, -4, 20), so that one object is found
  // twice.
  GameObject& part = world.create_object("big part", &big.game_object());
  part.transform().set_local_position({1.f, 0.f, 0.f});
  part.add_component<BoxCollider>();

  Missile& m = fire<Missile>(missile_template([](Missile& m) {
    m.Explosive = true;
    m.ExplosionRadius = 8.f;
    m.Damage = 30;
    // Without seeking, the missile flies straight into the wall instead of turning to an enemy.
    // The blast then starts near z = 20, with the four side boxes about 4 units away and "far"
    // about 40, against a radius of 8.
    m.Seeker = false;
  }));
  m.TargetTag = make_target_tags({"Enemy", "FlyEnemy"});
  frames(60);
  EXPECT_EQ(enemy.hits.size(), 1u);
  EXPECT_EQ(enemy.total(), 30);
  EXPECT_EQ(fly_enemy.hits.size(), 1u);
  EXPECT_EQ(big.hits.size(), 1u) << "one object with two colliders is hit once";
  EXPECT_TRUE(friendly.hits.empty());
  EXPECT_TRUE(far_enemy.hits.empty());
}

TEST_F(ProjectileTest, ExplosionLookGrowsFadesAndGoes) {
  HitRecorder& enemy = target("enemy", {1.f, 0.f, 0.f}, "Enemy", Vec3(1.f));
  HitRecorder& other = target("other", {-1.f, 0.f, 0.f}, "Robot", Vec3(1.f));
  GameObject& o = world.instantiate(explosion_template(4.f, 1.f));
  auto* blast = o.get_component<Explosion>();
  // Set before the first step, since the blast deals its damage by the end of that frame.
  blast->Damage = 25;
  Ref<GameObject> ref = &o;
  frames(1);
  EXPECT_EQ(enemy.total(), 25);
  EXPECT_TRUE(other.hits.empty());
  auto* look = o.get_component<ShapeRenderer>();
  float size0 = look->size.x, alpha0 = look->colour.w;
  frames(30);
  EXPECT_GT(look->size.x, size0);
  EXPECT_LT(look->colour.w, alpha0);
  EXPECT_EQ(enemy.hits.size(), 1u) << "a blast damages once";
  // 1 + 30 + 31 = 62 frames, just over one second in all.
  frames(31);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace skycar::test
