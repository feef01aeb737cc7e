/*
 * Checks how enemy brains find a target, face it, decide to shoot and pass that decision to their
 * weapons and aimed parts. A brain searches a box for objects on the "Player" layer, raises its
 * stop event, switches its patrol off and, on a timer, either sets StartFire or drops the target.
 * The weapon set reads that flag and fires its selected launcher, while LookAt turns turrets
 * toward the brain's target. The fixture builds robots, cars and players whose launchers add to
 * counters instead of making real projectiles, so shots can be counted frame by frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/enemy_car_patrol.hpp"
#include "combat/enemy_patrol.hpp"
#include "combat/find_target_and_attack.hpp"
#include "combat/find_target_and_attack_car.hpp"
#include "combat/layer_sight.hpp"
#include "combat/look_at.hpp"
#include "combat/weapon_controller_ai.hpp"
#include "platform/packages/weapons/weapon_launcher.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/world/animator.hpp"
#include "state/level_session.hpp"
#include "support/world_fixture.hpp"

namespace skycar {
namespace {

// Counts lines equal to the whole text; the comparison adds 0 or 1.
int count_lines(const CapturingSink& log, std::string_view text) {
  int n = 0;
  for (const LogLine& line : log.lines()) n += line.text == text;
  return n;
}

// Enemies and a player on the "Player" layer, with physics; the enemies' launchers count the
// rounds they would fire.
struct AttackTest : ::testing::Test, testing::WorldFixture {
  PhysicsSystem& physics = install_physics(world());
  LevelSession& session = world().create_object("Constants1").add_component<LevelSession>();
  // Shared ownership lets the launcher callbacks keep the counter alive by holding their own
  // copies.
  std::shared_ptr<int> rounds = std::make_shared<int>(0);  // fired by every enemy's launcher

  // The layer is fixed while the tag varies, because the search goes by layer and the tag matters
  // only to later aiming rules. The 0.5 radius counts when a player stands near the edge of a
  // search box.
  GameObject& player(Vec3 at, const char* tag = "Player") {
    GameObject& o = world().create_object(tag);
    o.set_tag(tag);
    o.set_layer("Player");
    o.transform().set_position(at);
    o.add_component<SphereCollider>().set_radius(0.5f);
    return o;
  }
  // Builds an enemy with a gun as its child. The brain finds its weapon set and patrol on its own
  // object, so a test must step once before it uses them.
  template <class Brain, class Patrol>
  Brain& enemy(Vec3 at, std::shared_ptr<int> fired) {
    GameObject& o = world().create_object("Enemy");
    o.transform().set_position(at);
    GameObject& gun = world().create_object("Gun", &o);
    auto& launcher = gun.add_component<WeaponLauncher>();
    // With no interval a launcher fires once a frame while the flag is set, so rounds equal
    // frames.
    launcher.FireInterval = 0.f;
    // The callback runs for each round and adds to the shared total and, where given, to this
    // enemy's own count.
    launcher.Projectile = {"Round", [n = rounds, fired](GameObject&) {
                             ++*n;
                             if (fired) ++*fired;
                           }};
    o.add_component<WeaponControllerAI>();
    o.add_component<Patrol>();
    // The animator goes to robots only.
    if constexpr (std::is_same_v<Brain, FindTargetAndAttack>) o.add_component<Animator>();
    auto& brain = o.add_component<Brain>();
    brain.viewRange = {10.f, 5.f, 20.f};
    // Equal bounds take the chance out of the wait: decisions come every 0.5 s, or 30 frames.
    brain.waitMin = brain.waitMax = 0.5f;
    // Both limits lie beyond the reach of the search box, so distance does not interfere unless a
    // test lowers them.
    brain.DistanceForShooting = brain.DistanceToResetTarget = 100.f;
    return brain;
  }
  FindTargetAndAttack& robot(Vec3 at = Vec3(0.f), std::shared_ptr<int> fired = {}) {
    return enemy<FindTargetAndAttack, EnemyPatrol>(at, std::move(fired));
  }
  FindTargetAndAttackCar& car(Vec3 at = Vec3(0.f), std::shared_ptr<int> fired = {}) {
    return enemy<FindTargetAndAttackCar, EnemyCarPatrol>(at, std::move(fired));
  }
  // Needs a brain that has already found its weapon set, so step first; a brain without one must
  // not be passed here.
  static bool firing(const AttackBrain& b) { return b.weapAI->StartFire; }
};

// The view range holds half sizes and the centre lies half the depth value ahead: with {10, 5, 20}
// the centre is at z 10 and the box runs from -10 to 30 in z, -10 to 10 in x and -5 to 5 in y. A
// player at z 31 reaches down to 30.5 and is missed, while one at 29 is inside.
TEST_F(AttackTest, TheSearchBoxLiesAlongTheWorldAxesHalfItsDepthAhead) {
  struct Case {
    Vec3 at;
    bool found;
  };
  FindTargetAndAttack& brain = robot();
  GameObject& seen = player(Vec3(0.f));
  for (float yaw : {0.f, 90.f, 180.f}) {  // the enemy's facing does not turn the box
    for (Case c : {Case{{0, 0, -9}, true}, Case{{0, 0, -11}, false}, Case{{0, 0, 29}, true},
                   Case{{0, 0, 31}, false}, Case{{9, 0, 5}, true}, Case{{-11, 0, 5}, false},
                   Case{{0, 4, 5}, true}, Case{{0, -6, 5}, false}}) {
      SCOPED_TRACE(::testing::Message()
                   << "yaw " << yaw << " player at " << c.at.x << ", " << c.at.y << ", " << c.at.z);
      seen.transform().set_position(c.at);
      step();  // queries see moved scenery after the next physics step
      // A find turns the body toward the player, so the facing is set anew for each case, and the
      // target is emptied so that the answer comes from this search.
      brain.transform().set_euler_angles({0.f, yaw, 0.f});
      brain.target = nullptr;
      step();
      EXPECT_EQ(brain.target == &seen, c.found);
    }
  }
}

// LayerSight must return what the physics query returns for the same box and mask. It takes no
// rotation, hence the identity rotation on the physics side.
TEST_F(AttackTest, TheSharedSightAnswersAsTheFullQueryDoes) {
  // Vehicles of several shapes, some close together, among scenery on other layers.
  Random& random = world().random();
  for (int i = 0; i < 12; ++i) {
    GameObject& o = world().create_object("Vehicle");
    o.set_layer("Player");
    o.transform().set_position(
        {random.range(-40.f, 40.f), random.range(0.f, 6.f), random.range(-40.f, 40.f)});
    o.transform().set_euler_angles({0.f, random.range(0.f, 360.f), 0.f});
    // The remainder of i shares out the shapes, four vehicles of each.
    if (i % 3 == 0) o.add_component<BoxCollider>().set_size({2.f, 1.2f, 4.5f});
    if (i % 3 == 1) o.add_component<SphereCollider>().set_radius(1.5f);
    if (i % 3 == 2) o.add_component<CapsuleCollider>().set_direction(2);
    // Each rock overlaps the place of a vehicle but stays off the "Player" layer, so an answer
    // that ignored the layer would differ.
    GameObject& rock = world().create_object("Rock");
    rock.transform().set_position(o.transform().position() + Vec3(1.f, 0.f, 0.f));
    rock.add_component<BoxCollider>().set_size(Vec3(3.f));
  }
  // Queries see new and moved colliders only after a physics step.
  step(2);
  const std::uint32_t mask = LayerTable::bit(world().layers().find("Player"));
  LayerSight& sight = LayerSight::of(world(), physics, mask);
  for (int i = 0; i < 300; ++i) {
    Vec3 center{random.range(-50.f, 50.f), random.range(-5.f, 10.f), random.range(-50.f, 50.f)};
    Vec3 half{random.range(0.5f, 25.f), random.range(0.5f, 8.f), random.range(0.5f, 25.f)};
    EXPECT_EQ(sight.overlap_box(physics, center, half),
              physics.overlap_box(center, half, kIdentity, mask))
        << i;
  }
}

TEST_F(AttackTest, OnlyThePlayerLayerIsSeenAndAFindFacesItAndStopsThePatrol) {
  FindTargetAndAttack& brain = robot();
  GameObject& decoy = world().create_object("Decoy");
  // Well inside the search box, so only its layer can keep it from being found.
  decoy.transform().set_position({0.f, 0.f, 5.f});
  decoy.add_component<SphereCollider>();
  step();
  EXPECT_FALSE(brain.target);
  EXPECT_EQ(brain.layer, LayerTable::bit(world().layers().find("Player")));

  int raised = 0;
  Subscription counting = brain.StopPatrollingEvent.subscribe([&] { ++raised; });
  GameObject& seen = player({5.f, 3.f, 5.f});
  step();
  EXPECT_EQ(brain.target, &seen);
  EXPECT_EQ(raised, 1);
  Vec3 to = glm::normalize(seen.transform().position() - brain.transform().position());
  EXPECT_NEAR(glm::dot(brain.transform().forward(), to), 1.f, 1e-4f);  // pitched up too
  EXPECT_FALSE(brain.game_object().get_component<EnemyPatrol>()->enabled());
  step(3);
  // One raise from the first step and three from these: the event repeats while the player is
  // seen, not just at the first find.
  EXPECT_EQ(raised, 4);  // every frame the search sees it
}

// The player stands 40 away, inside the search box but past the shooting distance of 30. It is
// dropped even though 40 is less than the reset distance of 50.
TEST_F(AttackTest, BeyondShootingDistanceEachDecisionDropsTheTargetAndThePatrolResumes) {
  FindTargetAndAttack& brain = robot();
  brain.viewRange = {10.f, 5.f, 40.f};
  brain.DistanceForShooting = 30.f;
  brain.DistanceToResetTarget = 50.f;
  GameObject& seen = player({0.f, 0.f, 40.f});
  auto* patrol = brain.game_object().get_component<EnemyPatrol>();
  int decisions = 0;
  for (int frame = 0; frame < 120; ++frame) {
    step();
    // An empty target after a step marks a decision frame. In the frames between, the search finds
    // the player again and the patrol goes back off.
    bool decided = !brain.target;
    decisions += decided;
    EXPECT_EQ(patrol->enabled(), decided) << frame;
    EXPECT_FALSE(firing(brain));
  }
  // 120 frames with a decision every 30 give frames 0, 30, 60 and 90.
  EXPECT_EQ(decisions, 4);  // at the first sight, then every half second
  EXPECT_FALSE(has_log("Shooting....."));

  seen.transform().set_position({0.f, 0.f, 20.f});
  // Half a second spans one whole wait, so at least one decision is made with the player at 20,
  // within shooting distance.
  run_seconds(0.5);
  EXPECT_EQ(brain.target, &seen);
  EXPECT_TRUE(firing(brain));
  EXPECT_TRUE(has_log("Shooting....."));
  Animator& anim = *brain.anim;
  EXPECT_TRUE(anim.get_bool("Shoot"));
  EXPECT_FALSE(anim.get_bool("Walk"));
  EXPECT_GT(*rounds, 0);
}

TEST_F(AttackTest, DecisionsComeAtOnceThenEveryWaitAndTheWaitRunsDownWithoutATarget) {
  FindTargetAndAttackCar& brain = car();
  brain.waitMin = brain.waitMax = 2.f;
  // Starts the timer part way: 1 falls to 0.5 after half a second and below zero after 0.6 more,
  // with no decision made while there is no target.
  brain.waitCurrent = 1.f;
  run_seconds(0.5);
  EXPECT_NEAR(brain.waitCurrent, 0.5f, 1e-3f);
  run_seconds(0.6);
  EXPECT_LE(brain.waitCurrent, 0.f);
  EXPECT_FALSE(has_log("Shooting....."));

  player({0.f, 0.f, 5.f});
  step();
  EXPECT_EQ(count_lines(*log, "Shooting....."), 1);  // the frame it is first held
  EXPECT_TRUE(firing(brain));
  // The wait of 2 s is 120 frames, so after 119 the count must still be 1 and the next frame
  // brings the second decision.
  step(119);
  EXPECT_EQ(count_lines(*log, "Shooting....."), 1);
  step();
  EXPECT_EQ(count_lines(*log, "Shooting....."), 2);  // 2 s later
  step(120);
  EXPECT_EQ(count_lines(*log, "Shooting....."), 3);
}

TEST_F(AttackTest, AtTheLevelsEndRobotsStopFiringAndCarsDoNot) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    // Clears the result left by the previous pass; the level must be running when the new enemies
    // first fire.
    session.isLevelWin = session.isLevelFail = false;
    auto robot_rounds = std::make_shared<int>(0), car_rounds = std::make_shared<int>(0);
    // The pairs stand 40 apart and a search box reaches 10 to either side, so neither enemy can
    // see the other's player.
    FindTargetAndAttack& r = robot({-20.f, 0.f, 0.f}, robot_rounds);
    FindTargetAndAttackCar& c = car({20.f, 0.f, 0.f}, car_rounds);
    GameObject& p1 = player({-20.f, 0.f, 5.f});
    GameObject& p2 = player({20.f, 0.f, 5.f});
    step();
    ASSERT_TRUE(firing(r));
    ASSERT_TRUE(firing(c));
    (won ? session.isLevelWin : session.isLevelFail) = true;
    *robot_rounds = *car_rounds = 0;
    step(20);
    EXPECT_EQ(r.target, &p1);  // still engaged, but quiet
    EXPECT_FALSE(firing(r));
    EXPECT_TRUE(firing(c));
    // One round a frame for 20 frames: the car takes no notice of the level's end.
    EXPECT_EQ(*car_rounds, 20);
    // Its weapon set ran before the brain cleared the flag, once.
    EXPECT_EQ(*robot_rounds, 1);
    // Removes this pass's objects, and the step completes the removal, so the second pass does not
    // find old players.
    for (GameObject* o : {&r.game_object(), &c.game_object(), &p1, &p2}) world().destroy(*o);
    step();
  }
}

TEST_F(AttackTest, ADestroyedTargetCountsAsNone) {
  FindTargetAndAttackCar& brain = car();
  GameObject& seen = player({0.f, 0.f, 5.f});
  step();
  ASSERT_TRUE(firing(brain));
  world().destroy(seen);
  // The dead reference reads as empty, so the brain behaves as if it had no target: the flag is
  // cleared and the patrol is switched back on.
  step(2);
  EXPECT_FALSE(brain.target);
  EXPECT_FALSE(firing(brain));
  EXPECT_TRUE(brain.game_object().get_component<EnemyCarPatrol>()->enabled());
}

// With no weapon set, patrol or animator on the object, the brain must skip those parts and still
// keep its target and log its decision.
TEST_F(AttackTest, ABrainAloneStillSearchesAndDecides) {
  GameObject& o = world().create_object("Bare");
  auto& brain = o.add_component<FindTargetAndAttack>();
  brain.viewRange = {10.f, 5.f, 20.f};
  brain.DistanceForShooting = brain.DistanceToResetTarget = 50.f;
  GameObject& seen = player({0.f, 0.f, 5.f});
  step(3);
  EXPECT_EQ(brain.target, &seen);
  EXPECT_FALSE(brain.weapAI);
  EXPECT_TRUE(has_log("Shooting....."));
}

TEST_F(AttackTest, AimedPartsFollowOnlyWhatTheirBrainAllows) {
  struct Case {
    bool is_car;
    const char* target_tag;
    bool turns;
  };
  for (Case c : {Case{false, "Player", false}, Case{false, "FlyCar", true},
                 Case{true, "Player", true}, Case{true, "FlyCar", true}}) {
    SCOPED_TRACE(std::string(c.is_car ? "car" : "robot") + " aiming at " + c.target_tag);
    // The conditional needs one common type, so one branch is cast to the base pointer and the
    // other converts to it.
    AttackBrain* brain = c.is_car ? static_cast<AttackBrain*>(&car()) : &robot();
    GameObject& turret = world().create_object("Turret", &brain->game_object());
    // Two units above the body, the turret needs a different direction from the body to point at
    // the same target. That makes its own turning visible.
    turret.transform().set_local_position({0.f, 2.f, 0.f});
    auto& look = turret.add_component<LookAt>();
    look.IsCar = c.is_car;
    if (c.is_car)
      look.ParentCar = static_cast<FindTargetAndAttackCar*>(brain);
    else
      look.ParentTrans = static_cast<FindTargetAndAttack*>(brain);
    GameObject& seen = player({3.f, 4.f, 8.f}, c.target_tag);
    step();
    ASSERT_EQ(brain->target, &seen);
    Vec3 to = glm::normalize(seen.transform().position() - turret.transform().position());
    float aim = glm::dot(turret.transform().forward(), to);
    if (c.turns) {
      EXPECT_NEAR(aim, 1.f, 1e-4f);
    } else {
      // The body aims along a line of length √89, about 9.43, and the turret sits 2 to the side of
      // that line, √93 or about 9.64 from the target. Unturned, its aim is 9.43 / 9.64, about
      // 0.978.
      EXPECT_LT(aim, 0.999f);  // it only went along with the body's turn
    }
    world().destroy(brain->game_object());
    world().destroy(seen);
    step();
  }
}

TEST_F(AttackTest, TheWeaponSetFiresItsSelectedLauncherWhileTheFlagIsSet) {
  GameObject& o = world().create_object("Turret");
  std::shared_ptr<int> other = std::make_shared<int>(0);
  // Loops over the addresses of the two counters, so each launcher captures a copy of its own
  // shared pointer.
  for (auto* count : {&rounds, &other}) {
    auto& l = world().create_object("Launcher", &o).add_component<WeaponLauncher>();
    l.FireInterval = 0.25f;
    l.Projectile = {"Round", [n = *count](GameObject&) { ++*n; }};
  }
  auto& weapons = o.add_component<WeaponControllerAI>();
  weapons.TargetTag = make_target_tags({"Player", "FlyCar"});
  step();
  // The test never fills this list; the weapon set gathers the launchers from its children during
  // the first step, then hands them its target tags and activates the first.
  ASSERT_EQ(weapons.WeaponLists.size(), 2u);
  EXPECT_EQ(weapons.WeaponLists[0]->TargetTag, weapons.TargetTag);
  EXPECT_TRUE(weapons.WeaponLists[0]->OnActive);
  EXPECT_FALSE(weapons.WeaponLists[1]->OnActive);
  step(30);
  EXPECT_EQ(*rounds, 0);
  weapons.StartFire = true;
  run_seconds(1.0);
  // One second at an interval of 0.25 s gives 4 rounds, none of them from the launcher that is not
  // selected.
  EXPECT_EQ(*rounds, 4);
  EXPECT_EQ(*other, 0);
  weapons.StartFire = false;
  run_seconds(1.0);
  EXPECT_EQ(*rounds, 4);
}

}  // namespace
}  // namespace skycar
