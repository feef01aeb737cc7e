/*
 * Checks how patrols choose waypoints, move toward them, pause and halt. The three kinds share
 * target choice, arrival test and delay through PatrolMovement; they differ in arrival distance
 * and in how they move. The cars move their own transform, so the first tests need no navigation.
 * The robot walks through a navigation agent, tells its animator what it does and stops when its
 * brain raises an event, so its fixture adds a mesh to walk on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "combat/enemy_car_patrol.hpp"
#include "combat/enemy_patrol.hpp"
#include "combat/find_target_and_attack.hpp"
#include "frontend/menu_car_patrol.hpp"
#include "platform/nav/navigation.hpp"
#include "platform/world/animator.hpp"
#include "support/world_fixture.hpp"

namespace skycar {
namespace {

struct PatrolTest : ::testing::Test, testing::WorldFixture {
  std::vector<Ref<GameObject>> waypoints(std::initializer_list<Vec3> at) {
    std::vector<Ref<GameObject>> out;
    for (Vec3 p : at) {
      GameObject& o = world().create_object("Waypoint" + std::to_string(out.size()));
      o.transform().set_position(p);
      out.emplace_back(o);
    }
    return out;
  }
  // The route is set before the first step, so the patrol sees it from its first update.
  template <class P>
  P& patrol(Vec3 at, std::vector<Ref<GameObject>> points) {
    GameObject& o = world().create_object("Patroller");
    o.transform().set_position(at);
    auto& p = o.add_component<P>();
    p.patrollingPoints = std::move(points);
    return p;
  }
  // Which waypoint the patrol is heading for; -1 for none.
  static int heading(const PatrolMovement& p) {
    // An empty target is ruled out first; otherwise it could match an empty entry in the list.
    for (std::size_t i = 0; i < p.patrollingPoints.size(); ++i)
      if (p.target && p.target == p.patrollingPoints[i]) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(PatrolTest, OrderedModeVisitsInListOrderAndWrapsWithoutPausing) {
  auto& car = patrol<EnemyCarPatrol>(
      Vec3(0.f), waypoints({{0.f, 0.f, 6.f}, {6.f, 0.f, 6.f}, {6.f, 0.f, 0.f}}));
  car.DelayMin = car.DelayMax = 5.f;  // drawn at each arrival, never counted in this mode
  std::vector<int> visits;
  // The time is only a limit. Five entries need four arrivals, about 26.5 units at 3 units a
  // second or 9 s, well within the 14 allowed.
  for (int frame = 0; frame < 60 * 14 && visits.size() < 5; ++frame) {
    step();
    int now = heading(car);
    ASSERT_NE(now, -1) << "no pause at frame " << frame;
    if (visits.empty() || visits.back() != now) {
      visits.push_back(now);
      // pointIndex already names the waypoint to pick next, so while the last of three is the
      // target it has wrapped to 0.
      if (now == 2) {
        EXPECT_EQ(car.pointIndex, 0);
      }
    }
  }
  EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 0, 1}));
  // The delay was drawn on arrival and is still whole, so this mode does not count it down.
  EXPECT_FLOAT_EQ(car.timerForDelay, 5.f);
}

TEST_F(PatrolTest, RandomModeWithOneWaypointPausesAgainAfterEachPause) {
  // The waypoint is 0.5 away, already within the car's arrival distance, so the car arrives
  // without having to travel.
  auto& car = patrol<EnemyCarPatrol>(Vec3(0.f), waypoints({{0.f, 0.f, 0.5f}}));
  car.IsRandom = true;
  car.DelayMin = car.DelayMax = 0.5f;
  std::vector<std::int64_t> picks;
  for (int frame = 0; frame < 60 * 3; ++frame) {
    // Read before the step, so a pick shows as a change from no target to a target.
    bool had = static_cast<bool>(car.target);
    step();
    if (!had && car.target) picks.push_back(world().time().frame_count());
  }
  ASSERT_GE(picks.size(), 5u);
  // Picked, arrived the next frame and stood from then on: the same waypoint is picked again
  // every half second.
  for (std::size_t i = 1; i < picks.size(); ++i) EXPECT_EQ(picks[i] - picks[i - 1], 30) << i;
  EXPECT_LT(glm::length(car.transform().position()), 1.5f);
}

// With the delays left at zero, arrival and the next draw fall in the same frame, and no frame may
// end without a target.
TEST_F(PatrolTest, RandomModeWithoutDelaysDrawsTheNextWaypointOnArrival) {
  auto& car = patrol<EnemyCarPatrol>(Vec3(0.f), waypoints({{0.f, 0.f, 3.f}, {3.f, 0.f, 0.f}}));
  car.IsRandom = true;
  step();
  for (int frame = 0; frame < 60 * 5; ++frame) {
    step();
    ASSERT_TRUE(car.target) << frame;
    EXPECT_LE(car.timerForDelay, 0.f);
  }
}

// The limits are inclusive: exactly 1 counts as arrived for the enemy car and exactly 2 for the
// menu car. An arrival also draws a delay between DelayMin and DelayMax, while a miss leaves the
// timer at 0.
TEST_F(PatrolTest, ArrivalDistancesAndTheDelayDrawnOnArrival) {
  struct Case {
    const char* kind;
    float distance;
    bool arrived;
  };
  for (Case c :
       {Case{"robot", 0.9f, true}, Case{"robot", 1.5f, false}, Case{"enemy car", 1.f, true},
        Case{"enemy car", 1.5f, false}, Case{"menu car", 1.5f, true}, Case{"menu car", 2.f, true},
        Case{"menu car", 2.1f, false}}) {
    SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.distance));
    auto points = waypoints({{0.f, c.distance, 0.f}});  // height counts too
    std::string kind = c.kind;
    PatrolMovement* p = nullptr;
    if (kind == "robot") p = &patrol<EnemyPatrol>(Vec3(0.f), points);
    if (kind == "enemy car") p = &patrol<EnemyCarPatrol>(Vec3(0.f), points);
    if (kind == "menu car") p = &patrol<MenuCarPatrol>(Vec3(0.f), points);
    // Switched off so that no update moves it or picks a target; the two methods are called by
    // hand.
    p->set_enabled(false);
    p->DelayMin = 1.f;
    p->DelayMax = 2.f;
    p->PickTarget(0);
    EXPECT_EQ(p->CheckIfTargetAcheived(), c.arrived);
    if (c.arrived) {
      EXPECT_GE(p->timerForDelay, 1.f);
      EXPECT_LE(p->timerForDelay, 2.f);
      p->timerForDelay = 0.25f;  // a pause already running is not drawn again
      EXPECT_TRUE(p->CheckIfTargetAcheived());
      EXPECT_FLOAT_EQ(p->timerForDelay, 0.25f);
    } else {
      EXPECT_FLOAT_EQ(p->timerForDelay, 0.f);
    }
    world().destroy(p->game_object());
    step();
  }
}

TEST_F(PatrolTest, EmptyRouteAndPickingPastTheListSetNoTarget) {
  auto& car = patrol<EnemyCarPatrol>(Vec3(1.f), {});
  step(30);
  EXPECT_FALSE(car.target);
  EXPECT_EQ(car.transform().position(), Vec3(1.f));
  car.patrollingPoints = waypoints({{5.f, 0.f, 0.f}});
  // Index 3 in a list of one must leave the target empty instead of reading past the end.
  car.PickTarget(3);
  EXPECT_FALSE(car.target);
}

// The waypoint is 50 away, so the direction is (0, 0.6, 0.8). Height over depth is 0.6 / 0.8 =
// 0.75, and the nose points up by the same 0.6.
TEST_F(PatrolTest, EnemyCarClimbsAlongTheStraightLineToAHigherWaypoint) {
  auto& car = patrol<EnemyCarPatrol>(Vec3(0.f), waypoints({{0.f, 30.f, 40.f}}));
  step(60);
  Vec3 p = car.transform().position();
  EXPECT_NEAR(glm::length(p), 3.f, 0.06f);  // 3 units a second
  EXPECT_NEAR(p.x, 0.f, 1e-4f);
  EXPECT_NEAR(p.y / p.z, 0.75f, 1e-3f);
  EXPECT_NEAR(car.transform().forward().y, 0.6f, 1e-3f);
}

// Each frame turns the car by delta time as a fraction of what is left. At 60 frames a second the
// first turn is 90 / 60 = 1.5 degrees and the second 88.5 / 60 = 1.475, so the turn slows as it
// nears its goal.
TEST_F(PatrolTest, MenuCarTurnsByTheFrameTimesShareOfTheRemainingTurn) {
  auto& car = patrol<MenuCarPatrol>(Vec3(0.f), waypoints({{100.f, 0.f, 0.f}}));
  step();
  const float dt = world().time().delta_time();
  float yaw = car.transform().euler_angles().y;
  EXPECT_NEAR(yaw, 90.f * dt, 0.01f);
  EXPECT_NEAR(glm::length(car.transform().position()), 3.f * dt, 1e-4f);
  step();
  EXPECT_NEAR(car.transform().euler_angles().y, yaw + (90.f - yaw) * dt, 0.01f);
}

// A robot on a 40 x 40 ground: walks through its agent, pauses, and halts on its brain's event.
struct RobotPatrolTest : PatrolTest {
  NavMeshSystem& nav = install_navigation(world());
  // The navigation system is a member and is therefore installed before this body builds the
  // ground into it.
  RobotPatrolTest() {
    NavGeometry ground;
    ground.add_ground(Vec3(0.f), 40.f, 40.f);
    nav.build(ground);
  }
  // The agent and animator go on after the patrol, which has found both by the end of the first
  // step; r.agent and r.anim are used only after that.
  EnemyPatrol& robot(Vec3 at, std::vector<Ref<GameObject>> route) {
    auto& p = patrol<EnemyPatrol>(at, std::move(route));
    p.game_object().add_component<NavMeshAgent>();
    p.game_object().add_component<Animator>();
    return p;
  }
};

TEST_F(RobotPatrolTest, WalksThroughItsAgentAndTellsTheAnimator) {
  EnemyPatrol& r = robot({0.f, 0.f, -10.f}, waypoints({{0.f, 0.f, 10.f}, {0.f, 0.f, -10.f}}));
  step();
  ASSERT_TRUE(r.agent);
  Animator& anim = *r.anim;
  EXPECT_TRUE(anim.get_bool("Walk"));
  EXPECT_FALSE(anim.get_bool("Shoot"));
  step(60 * 3);
  // Starting at z -10, it must cover more than 6 units in 3 s.
  EXPECT_GT(r.transform().position().z, -4.f);
  step(60 * 6);
  EXPECT_EQ(heading(r), 1);  // arrived at the first and turned back
}

TEST_F(RobotPatrolTest, PausingClearsWalk) {
  EnemyPatrol& r = robot({0.f, 0.f, 0.f}, waypoints({{0.f, 0.f, 0.3f}}));
  r.IsRandom = true;
  r.DelayMin = r.DelayMax = 1.f;
  // Three frames are enough to pick the near waypoint and arrive, and far less than the 60 frames
  // of the pause, so the robot is still standing.
  step(3);
  EXPECT_FALSE(r.target);
  EXPECT_FALSE(r.anim->get_bool("Walk"));
}

TEST_F(RobotPatrolTest, TheBrainsStopEventHaltsTheAgentAndDropsItsPath) {
  EnemyPatrol& r = robot({0.f, 0.f, -10.f}, waypoints({{0.f, 0.f, 10.f}}));
  auto& brain = r.game_object().add_component<FindTargetAndAttack>();
  brain.set_enabled(false);  // no search here: the event is raised by hand
  step(30);
  ASSERT_EQ(r.findTargetAndAttack, &brain);
  // The patrol subscribes to the brain on its own object even though that brain is switched off.
  EXPECT_EQ(brain.StopPatrollingEvent.subscriber_count(), 1u);
  NavMeshAgent& agent = *r.agent;
  ASSERT_TRUE(agent.has_path());
  brain.StopPatrollingEvent.raise();
  // No step lies between the raise and this check: the handler runs inside raise().
  EXPECT_FALSE(r.target);
  EXPECT_TRUE(agent.is_stopped());
  EXPECT_FALSE(agent.has_path());

  // Disabled by its brain, the patrol stays where it stopped.
  r.set_enabled(false);
  Vec3 held = r.transform().position();
  step(60);
  // A small allowance for drift; a robot still walking would go much farther in a second.
  EXPECT_LT(glm::distance(r.transform().position(), held), 0.3f);
  // Enabled again, it sets off for the waypoint at pointIndex once more.
  r.set_enabled(true);
  // Re-enabling must also undo the agent's stop, or the robot would have a target and stay where
  // it is.
  step(60);
  EXPECT_EQ(heading(r), 0);
  EXPECT_FALSE(agent.is_stopped());
  EXPECT_GT(r.transform().position().z, held.z + 1.f);
}

// The robot hangs 30 above the ground, out of reach of the mesh. Its agent must not be given
// orders there, so it does not move, and StopPatrolling leaves the agent's stopped flag alone.
TEST_F(RobotPatrolTest, OffTheMeshNoDestinationIsSetButTheAnimatorStillHears) {
  EnemyPatrol& r = robot({0.f, 30.f, 0.f}, waypoints({{0.f, 30.f, 10.f}}));
  step(30);
  ASSERT_FALSE(r.agent->is_on_nav_mesh());
  EXPECT_TRUE(r.anim->get_bool("Walk"));
  EXPECT_EQ(r.transform().position(), Vec3(0.f, 30.f, 0.f));
  r.StopPatrolling();
  EXPECT_FALSE(r.agent->is_stopped());
}

}  // namespace
}  // namespace skycar
