/*
 * Checks how vehicles lose health and die, and how enemy projectiles deal damage. The first tests
 * call ApplyDamage directly and read the vehicle's HP, the session's PlayerHealth and the effects
 * that were spawned. The later ones let EnemyDamage do the hitting, by contact, explosion or
 * timer, with physics running. The session matters throughout, because it mirrors the player's
 * health and remembers that the player has died.
 */
#include <gtest/gtest.h>

#include "combat/damage_manager.hpp"
#include "combat/enemy_damage.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/world/particle_system.hpp"
#include "state/level_session.hpp"
#include "support/world_fixture.hpp"

namespace skycar {
namespace {

// Counts the "OnDead" messages a player vehicle receives.
struct DeathListener : Behaviour<DeathListener> {
  static constexpr std::string_view kClassName = "DeathListener";
  int calls = 0;
  void OnDead(Ref<GameObject>) { ++calls; }
  // Registers the method under its name, which is how a message sent by name reaches it.
  static void reflect(Reflect<DeathListener>& r) { r.method("OnDead", &DeathListener::OnDead); }
};

struct DamageFixture : ::testing::Test, testing::WorldFixture {
  LevelSession& session = world().create_object("Constants1").add_component<LevelSession>();

  // HP is set before the first step, when the manager takes its maximum from it; step once before
  // hitting.
  DamageManager& combatant(const char* tag, int hp, Vec3 at = Vec3(0.f)) {
    GameObject& o = world().create_object(tag);
    o.set_tag(tag);
    o.transform().set_position(at);
    auto& dm = o.add_component<DamageManager>();
    dm.HP = hp;
    return dm;
  }
  static void hit(DamageManager& dm, int amount) { dm.ApplyDamage({amount, {}}); }
};

TEST_F(DamageFixture, PlayerCarDiesOncePerLevel) {
  DamageManager& car = combatant("Player", 10);
  auto& listener = car.game_object().add_component<DeathListener>();
  // A Ref turns false once its object is gone, so it can be tested where a plain reference would
  // dangle.
  Ref<GameObject> first(car.game_object());
  step();
  hit(car, 20);
  EXPECT_EQ(car.HP, -10);
  EXPECT_EQ(listener.calls, 1);
  EXPECT_EQ(session.PlayerHealth, 0);  // the death report overwrites the -10
  EXPECT_TRUE(session.playerDeadCalled);
  // The dead car is removed during the step, not inside the hit.
  step();
  EXPECT_FALSE(first);

  DamageManager& next = combatant("Player", 5);
  Ref<GameObject> second(next.game_object());
  step();
  hit(next, 50);
  step();
  // 5 - 50 = -45 is reported unchanged, because the session's flag from the first death blocks a
  // second death report that would set it to 0.
  EXPECT_EQ(session.PlayerHealth, -45);
  EXPECT_TRUE(second);  // no second death of the player in one level
}

TEST_F(DamageFixture, HitsWhileBelowZeroSpawnTheWreckOrGoOn) {
  int wrecks = 0;
  DamageManager& enemy = combatant("FlyEnemy", 50);
  // The callback stands in for building the wreck and counts how often one is spawned.
  enemy.destroyedObjectToInstantiateOnDead = {"Wreck", [&](GameObject&) { ++wrecks; }};
  step();
  hit(enemy, 60);  // HP -10, dies
  hit(enemy, 60);  // already below zero: only the wreck
  EXPECT_EQ(enemy.HP, -10);
  // Two hits but one wreck: the killing hit spawns none, and the hit after it neither lowers HP
  // nor kills again.
  EXPECT_EQ(wrecks, 1);

  DamageManager& bare = combatant("FlyEnemy", 50);
  step();
  hit(bare, 60);
  hit(bare, 5);
  EXPECT_TRUE(has_log("Nothing To Instantiate."));
  // With no wreck to spawn, the later hit only logs and then goes on as normal damage: 50 - 60 - 5
  // = -15.
  EXPECT_EQ(bare.HP, -15);
}

// The check for an already dead vehicle is "below zero", so HP of exactly 0 does not count. The
// second hit takes the ordinary path, brings HP to -10 and plays the death effect again.
TEST_F(DamageFixture, ExactlyZeroIsHitAgainNormallyAndDiesAgainWithoutASecondKill) {
  int effects = 0;
  DamageManager& enemy = combatant("FlyEnemy", 50);
  enemy.Effect = {"Boom", [&](GameObject&) { ++effects; }};
  step();
  hit(enemy, 50);
  hit(enemy, 10);
  EXPECT_EQ(effects, 2);
  EXPECT_EQ(enemy.HP, -10);
  EXPECT_TRUE(enemy.deadCalledFlag);
}

// Both lose far more than their HP, so the tag alone decides which one is removed.
TEST_F(DamageFixture, ScenerySurvivesAndRobotsDieFromDamage) {
  DamageManager& lamp = combatant("Untagged", 10);
  DamageManager& robot = combatant("RoboEnemy", 10);
  Ref<GameObject> lamp_ref(lamp.game_object()), robot_ref(robot.game_object());
  step();
  hit(lamp, 100);
  hit(robot, 100);
  step();
  EXPECT_TRUE(lamp_ref);
  EXPECT_FALSE(robot_ref);
}

// Half of 99 is 49 in whole numbers, and the fire starts only when HP is less than that.
TEST_F(DamageFixture, BurningStartsBelowHalfTruncated) {
  DamageManager& car = combatant("FlyCar", 99);
  GameObject& smoke = world().create_object("smoke", &car.game_object());
  auto& fire = smoke.add_component<ParticleSystem>();
  // Without this the particles could start by themselves and hide whether damage lit them.
  fire.play_on_awake = false;
  car.OnFireParticle = &fire;
  step();
  EXPECT_EQ(car.HPmax, 99);
  hit(car, 50);  // 49: not below 49
  EXPECT_FALSE(fire.is_playing());
  hit(car, 1);  // 48
  EXPECT_TRUE(fire.is_playing());
  EXPECT_EQ(session.PlayerHealth, 48);
}

struct ProjectileFixture : DamageFixture {
  PhysicsSystem& physics = install_physics(world());

  // An enemy projectile at `at`, optionally explosive, with a sphere collider and a body.
  EnemyDamage& projectile(Vec3 at, bool explosive = false) {
    GameObject& o = world().create_object("EnemyMissile");
    o.set_tag("EnemyProjectile");
    o.transform().set_position(at);
    o.add_component<SphereCollider>().set_radius(0.3f);
    // Without gravity a moving shot keeps to its straight line.
    o.add_component<Rigidbody>().set_use_gravity(false);
    auto& d = o.add_component<EnemyDamage>();
    d.Explosive = explosive;
    d.ExplosionRadius = 10.f;
    return d;
  }
  // The box is 2 wide, so its near face lies 1 unit closer than `at`.
  DamageManager& solid(const char* tag, int hp, Vec3 at) {
    DamageManager& dm = combatant(tag, hp, at);
    dm.game_object().add_component<BoxCollider>().set_size(Vec3(2.f));
    return dm;
  }
};

TEST_F(ProjectileFixture, ExplosionDamagesOnlyThePlayersVehicles) {
  DamageManager& car = solid("Player", 500, {3, 0, 0});
  DamageManager& robot = solid("RoboEnemy", 500, {-3, 0, 0});
  DamageManager& far_car = solid("FlyCar", 500, {40, 0, 0});
  EnemyDamage& shot = projectile({0, 0, 0}, true);
  // The timer ends after 30 frames, within the 40 stepped. The shot touches nothing, so only the
  // explosion can do damage.
  shot.TimeActive = 0.5f;
  step(40);
  // Message and direct damage both reach a manager on the struck object itself.
  EXPECT_EQ(car.HP, 460);
  // The robot is as near as the car, 3 units, and is spared by its kind; the far car is spared by
  // distance, 40 against a radius of 10.
  EXPECT_EQ(robot.HP, 500);
  EXPECT_EQ(far_car.HP, 500);
}

TEST_F(ProjectileFixture, ParticlesAndItsOwnKindAreNeitherDamagedNorDetonating) {
  for (const char* tag : {"Particle", "EnemyProjectile"}) {
    DamageManager& target = solid(tag, 100, {0, 0, 3});
    EnemyDamage& shot = projectile({0, 0, 0});
    Ref<GameObject> alive(shot.game_object());
    shot.game_object().get_component<Rigidbody>()->set_velocity({0, 0, 20});
    // At 20 units a second the shot needs under 0.1 s to reach the box, so 20 frames leave ample
    // time for a contact to do something.
    step(20);
    EXPECT_EQ(target.HP, 100) << tag;
    EXPECT_TRUE(alive) << tag;
    world().destroy(shot.game_object());
    world().destroy(target.game_object());
    step();
  }
}

TEST_F(ProjectileFixture, ContactDamagesTheStruckVehicleAndEnds) {
  DamageManager& car = solid("Player", 100, {0, 0, 3});
  EnemyDamage& shot = projectile({0, 0, 0});
  Ref<GameObject> alive(shot.game_object());
  shot.game_object().get_component<Rigidbody>()->set_velocity({0, 0, 20});
  step(20);
  // A contact takes 20 once, while the explosion above takes 20 twice from a car.
  EXPECT_EQ(car.HP, 80);
  EXPECT_FALSE(alive);
  EXPECT_TRUE(has_log("Damage is Called "));
}

TEST_F(ProjectileFixture, RandomTimerDetonatesWithinItsRangeOnGameTime) {
  EnemyDamage& shot = projectile({0, 50, 0});
  shot.TimeActive = 4.f;
  shot.RandomTimeActive = true;
  Ref<GameObject> alive(shot.game_object());
  step();
  // The first step replaces the time with a random one between half of the set value and the
  // whole.
  EXPECT_GE(shot.TimeActive, 2.f);
  EXPECT_LE(shot.TimeActive, 4.f);
  world().time().set_time_scale(0.0001f);
  // At this scale 5 s of frames add only 0.0005 s of game time.
  run_seconds(5.0);
  EXPECT_TRUE(alive);  // paused timers barely move
  world().time().set_time_scale(1.f);
  // Slightly more than the longest possible time of 4 s, so the shot must be gone whatever was
  // drawn.
  run_seconds(4.1);
  EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace skycar
