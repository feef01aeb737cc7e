/*
 * Checks agents that walk on a navigation mesh, from planning a path to coming to rest. A test
 * spawns an agent, gives it a destination and steps the world in fixed frames, then compares its
 * position, velocity and path state. The rules under test are that an agent off the mesh takes no
 * destination, that a refused destination leaves the current path alone, and that agents survive a
 * rebuilt or emptied mesh. Most scenes are the walled ground built by the fixture's constructor;
 * tests that need another mesh build it themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "nav_fixture.hpp"

namespace skycar::test {
namespace {

class NavAgent : public NavFixture {
 protected:
  // The mesh is there before a test spawns anything, so an agent can join it as soon as its
  // component is added.
  NavAgent() { nav.build(walled_ground()); }
};

TEST_F(NavAgent, WalksAroundTheWallToItsDestination) {
  NavMeshAgent& agent = spawn(kStart);
  ASSERT_TRUE(agent.is_on_nav_mesh());
  ASSERT_TRUE(agent.set_destination(kGoal));
  EXPECT_TRUE(agent.has_path());
  EXPECT_FALSE(agent.path_pending());
  // The remaining distance is measured along the path. Being over one unit longer than the
  // straight line shows that the path goes round the wall.
  EXPECT_GT(agent.remaining_distance(), glm::distance(kStart, kGoal) + 1.f);

  Transform& t = agent.transform();
  // Start values for running extremes: any real distance is below 1e9, and a facing of 1 means
  // looking exactly along the motion.
  float travelled = 0.f, closest_to_wall = 1e9f, worst_facing = 1.f;
  Vec3 last = t.position();
  // The agent has no speed until the first step, so without it the test for rest would succeed at
  // once.
  world.step(kFrame);
  const bool arrived = run_until(
      [&] {
        // The condition is called before every step, so it also serves to measure each frame of
        // the walk.
        closest_to_wall = std::min(closest_to_wall, distance_outside_wall(t.position()));
        travelled += glm::distance(last, t.position());
        last = t.position();
        // Facing is judged only above a speed of 2, which also keeps a zero vector out of
        // normalize.
        Vec3 v = agent.velocity();
        // Once it has had time to turn, it faces where it goes.
        if (world.time().time() > 1.5 && glm::length(v) > 2.f)
          worst_facing = std::min(worst_facing, glm::dot(t.forward(), glm::normalize(v)));
        return agent.velocity() == Vec3(0.f);
      },
      30.0);
  ASSERT_TRUE(arrived);
  EXPECT_LT(glm::distance(t.position(), kGoal), 0.05f);
  EXPECT_GT(travelled, glm::distance(kStart, kGoal) + 1.f);
  EXPECT_GT(closest_to_wall, 0.45f);  // the body (radius 0.5) never enters the wall
  // The value is the cosine of the angle between facing and motion; 0.8 allows about 37 degrees.
  EXPECT_GT(worst_facing, 0.8f);
  EXPECT_TRUE(agent.has_path());  // arrived, resting at the end of its path
}

TEST_F(NavAgent, ComesToRestAtTheStoppingDistance) {
  const Vec3 from{-15.f, 0.f, 10.f}, to{15.f, 0.f, 10.f};  // open ground beyond the wall
  for (float stopping : {0.f, 1.f, 4.f}) {
    SCOPED_TRACE(stopping);
    NavMeshAgent& agent = spawn(from);
    agent.set_stopping_distance(stopping);
    ASSERT_TRUE(agent.set_destination(to));
    ASSERT_TRUE(walk(agent));
    const float left = glm::distance(agent.transform().position(), to);
    EXPECT_LE(left, stopping + 0.05f);
    // Stopping too early fails as well: with a distance of 4 the agent must rest between 3.95 and
    // 4.05 from the goal. For 0 this bound is negative and only the upper one counts.
    EXPECT_GE(left, stopping - 0.05f);
    EXPECT_NEAR(agent.remaining_distance(), left, 0.05f);
    run(1.0);  // and stays there
    EXPECT_NEAR(glm::distance(agent.transform().position(), to), left, 1e-4f);
    // The next pass spawns at the same place, so this agent is taken out first, and the short run
    // lets the removal take effect.
    world.destroy(agent.game_object());
    run(0.1);
  }
}

TEST_F(NavAgent, SpeedAndAccelerationShapeTheMotion) {
  NavMeshAgent& agent = spawn({-15.f, 0.f, 10.f});
  agent.set_speed(2.f);
  agent.set_acceleration(4.f);
  ASSERT_TRUE(agent.set_destination({15.f, 0.f, 10.f}));
  run(0.25);  // still speeding up: about 4 x 0.25
  EXPECT_NEAR(glm::length(agent.velocity()), 1.f, 0.1f);
  // At 4 units per second squared, the speed of 2 is reached after half a second, well within this
  // run.
  run(1.0);  // at top speed
  EXPECT_NEAR(glm::length(agent.velocity()), 2.f, 1e-3f);
  const Vec3 before = agent.transform().position();
  world.time().set_time_scale(0.5f);  // scaled time: half as far per frame
  // Still 60 frames, but each counts for half its time: 2 x 0.5 x 1 second gives the one unit
  // expected below.
  run(1.0);
  EXPECT_NEAR(glm::distance(before, agent.transform().position()), 1.f, 0.02f);
}

TEST_F(NavAgent, StoppedAgentHoldsStillUntilResumedOrSentOn) {
  NavMeshAgent& agent = spawn(kStart);
  ASSERT_TRUE(agent.set_destination(kGoal));
  run(1.0);
  agent.set_is_stopped(true);
  const Vec3 held = agent.transform().position();
  run(1.0);
  // Compared exactly, since a stopped agent must not drift at all. It keeps its path, which lets
  // it go on without a new destination.
  EXPECT_EQ(agent.transform().position(), held);
  EXPECT_EQ(agent.velocity(), Vec3(0.f));
  EXPECT_TRUE(agent.has_path());
  EXPECT_TRUE(agent.is_stopped());

  agent.set_is_stopped(false);
  run(0.5);
  EXPECT_GT(glm::distance(agent.transform().position(), held), 0.5f);

  // Stopped once more, so that the resume below can only come from the new destination.
  agent.set_is_stopped(true);
  ASSERT_TRUE(agent.set_destination({-15.f, 0.f, -15.f}));  // a destination resumes it
  EXPECT_FALSE(agent.is_stopped());
}

TEST_F(NavAgent, ResetPathDropsThePath) {
  NavMeshAgent& agent = spawn(kStart);
  ASSERT_TRUE(agent.set_destination(kGoal));
  run(1.0);
  agent.reset_path();
  EXPECT_FALSE(agent.has_path());
  EXPECT_EQ(agent.remaining_distance(), 0.f);
  EXPECT_EQ(agent.velocity(), Vec3(0.f));
  const Vec3 held = agent.transform().position();
  // With no path left, the destination reads as the agent's own position.
  EXPECT_NEAR(glm::distance(agent.destination(), held), 0.f, 1e-4f);
  run(1.0);
  EXPECT_EQ(agent.transform().position(), held);
  EXPECT_TRUE(agent.set_destination(kGoal));  // the same destination again plans anew
  EXPECT_TRUE(agent.has_path());
}

TEST_F(NavAgent, AgentOffTheMeshIgnoresDestinations) {
  const Vec3 off_places[] = {
      {0.f, 10.f, -10.f},  // high above the ground
      {30.f, 0.f, 0.f},    // beyond its edge
      {0.f, 3.f, 0.f},     // on top of the wall, too narrow to stand on
  };
  for (Vec3 p : off_places) {
    NavMeshAgent& agent = spawn(p);
    EXPECT_FALSE(agent.is_on_nav_mesh()) << p.x << " " << p.y << " " << p.z;
    EXPECT_FALSE(agent.set_destination(kGoal));
    EXPECT_FALSE(agent.has_path());
    run(0.5);
    // The agent is left exactly where it was put: it neither falls nor gets pulled to the nearest
    // ground.
    EXPECT_EQ(agent.transform().position(), p);
  }
}

// A patrol asks for its waypoint every frame, also for one beyond the mesh's edge.
TEST_F(NavAgent, DestinationOffTheMeshFailsUntilTheMeshReachesIt) {
  const Vec3 beyond{60.f, 0.f, 0.f};
  NavMeshAgent& agent = spawn(kStart);
  // Asking again must fail the same way each time and leave no path behind.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(agent.set_destination(beyond));
  EXPECT_FALSE(agent.has_path());
  ASSERT_TRUE(agent.set_destination(kGoal));
  EXPECT_FALSE(agent.set_destination(beyond));
  EXPECT_TRUE(agent.has_path());  // still on its way to the last destination it could take
  EXPECT_EQ(agent.destination(), kGoal);
  // Dropped before the rebuild, because a new mesh would carry the old destination on.
  agent.reset_path();

  NavGeometry wider = walled_ground();
  wider.add_ground(Vec3(40.f, 0.f, 0.f), 60.f, 20.f);
  nav.build(wider);
  // The new ground takes in x = 60, so the destination refused above is now accepted.
  EXPECT_TRUE(agent.set_destination(beyond));
  ASSERT_TRUE(walk(agent));
  EXPECT_LT(glm::distance(agent.transform().position(), beyond), 0.05f);
}

TEST_F(NavAgent, WarpPutsAnAgentOnTheMeshOrTakesItOff) {
  NavMeshAgent& agent = spawn({30.f, 0.f, 0.f});
  ASSERT_FALSE(agent.is_on_nav_mesh());
  // Half a unit above the ground is close enough to be placed on it.
  EXPECT_TRUE(agent.warp({-10.f, 0.5f, 10.f}));
  EXPECT_TRUE(agent.is_on_nav_mesh());
  EXPECT_NEAR(agent.transform().position().y, 0.f, 0.1f);  // snapped down onto the ground
  ASSERT_TRUE(agent.set_destination({10.f, 0.f, 10.f}));
  run(0.5);
  // A failed warp still moves the object to z = 50, but takes the agent off the mesh and drops its
  // path.
  EXPECT_FALSE(agent.warp({0.f, 0.f, 50.f}));
  EXPECT_FALSE(agent.is_on_nav_mesh());
  EXPECT_FALSE(agent.has_path());
  EXPECT_EQ(agent.transform().position(), Vec3(0.f, 0.f, 50.f));
}

TEST_F(NavAgent, MovedObjectIsFollowedAndKeepsItsDestination) {
  NavMeshAgent& agent = spawn(kStart);
  ASSERT_TRUE(agent.set_destination(kGoal));
  run(0.5);
  // Set through the transform and not through warp, so the agent has to notice the move by itself
  // and plan on from there.
  agent.transform().set_position({-12.f, 0.f, 12.f});  // teleported by game code
  run(0.1);
  // The agent is already walking again during these six frames, so the check allows it some way
  // from the new place.
  EXPECT_LT(flat_distance(agent.transform().position(), {-12.f, 0.f, 12.f}), 0.5f);
  ASSERT_TRUE(walk(agent));
  EXPECT_LT(glm::distance(agent.transform().position(), kGoal), 0.05f);
}

TEST_F(NavAgent, AgentsJoinWhenEnabledAndLeaveWhenDisabledOrDestroyed) {
  // The component is added while the object is being instantiated, so the agents are counted
  // without a step.
  Template robot{"Robot", [](GameObject& root) { root.add_component<NavMeshAgent>(); }};
  GameObject& a = world.instantiate(robot, kStart);
  GameObject& b = world.instantiate(robot, {5.f, 0.f, -10.f});
  EXPECT_EQ(nav.agent_count(), 2u);
  auto* agent = a.get_component<NavMeshAgent>();
  EXPECT_TRUE(agent->is_on_nav_mesh());

  a.set_active(false);
  // Switching the object off takes the agent out at once, in contrast to destroying it below,
  // where the world is stepped before counting.
  EXPECT_EQ(nav.agent_count(), 1u);
  EXPECT_FALSE(agent->is_on_nav_mesh());
  a.set_active(true);
  EXPECT_EQ(nav.agent_count(), 2u);
  EXPECT_TRUE(agent->set_destination(kGoal));

  world.destroy(b);
  run(0.1);
  EXPECT_EQ(nav.agent_count(), 1u);
  run(0.5);
  // The agent that left and came back still moves after the other one is gone.
  EXPECT_GT(flat_distance(a.transform().position(), kStart), 0.5f);
}

TEST_F(NavAgent, RebuiltMeshCarriesAgentsOn) {
  NavMeshAgent& agent = spawn(kStart);
  ASSERT_TRUE(agent.set_destination(kGoal));
  run(1.0);
  // The same ground is built again in the middle of the walk; the agent must be on the new mesh
  // with a path before the next step.
  nav.build(walled_ground());
  EXPECT_TRUE(agent.is_on_nav_mesh());
  EXPECT_TRUE(agent.has_path());
  ASSERT_TRUE(walk(agent));
  EXPECT_LT(glm::distance(agent.transform().position(), kGoal), 0.05f);

  nav.clear();  // an empty mesh: every agent is off it, and nothing breaks
  EXPECT_FALSE(agent.is_on_nav_mesh());
  EXPECT_FALSE(agent.set_destination(kStart));
  run(0.5);
}

TEST_F(NavAgent, UnreachableDestinationEndsCloseBy) {
  nav.build(penned_ground());
  NavMeshAgent& agent = spawn({-10.f, 0.f, 10.f});
  // The pen has ground inside, so the destination is accepted although no way leads in; a place
  // off the mesh would be refused.
  ASSERT_TRUE(agent.set_destination(kPen));
  ASSERT_TRUE(walk(agent));
  // At rest outside the pen, near one of its walls.
  const Vec3 p = agent.transform().position();
  // Inside means within 4.5 of the centre on both axes, so being further out on one axis is enough
  // to pass.
  EXPECT_FALSE(std::abs(p.x - kPen.x) < 4.5f && std::abs(p.z - kPen.z) < 4.5f) << p.x << " " << p.z;
  // A corner of that square is about 6.4 from the centre, so 7.5 leaves about one unit beyond it.
  EXPECT_LT(glm::distance(p, kPen), 7.5f) << p.x << " " << p.z;
  EXPECT_TRUE(agent.has_path());
}

// Uses a plain world, because the fixture would install navigation before the first agent exists.
TEST(NavAgentWithoutMesh, EmptySceneAndNoNavigationAreHarmless) {
  World world;
  GameObject& lone = world.create_object("Robot");
  auto& without_system = lone.add_component<NavMeshAgent>();
  EXPECT_FALSE(without_system.is_on_nav_mesh());
  EXPECT_FALSE(without_system.set_destination(kGoal));

  NavMeshSystem& nav = install_navigation(world);
  // Loading a scene without ground leaves an empty mesh, and an agent on it must refuse both a
  // destination and a warp.
  world.scenes().add("Empty", [](World& w) { w.create_object("Nothing"); });
  world.load_scene("Empty");
  EXPECT_TRUE(nav.mesh().empty());
  GameObject& o = world.create_object("Robot");
  auto& agent = o.add_component<NavMeshAgent>();
  EXPECT_FALSE(agent.is_on_nav_mesh());
  EXPECT_FALSE(agent.set_destination(kGoal));
  EXPECT_FALSE(agent.warp(kStart));
  EXPECT_EQ(agent.remaining_distance(), 0.f);
  // Stepping must also get through with an agent that has no mesh to stand on.
  for (int i = 0; i < 10; ++i) world.step(1.0 / 60.0);
}

}  // namespace
}  // namespace skycar::test
