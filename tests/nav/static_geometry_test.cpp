/*
 * Checks which colliders of a loaded scene shape the navigation mesh and when that mesh is ready
 * for agents. The fixture installs physics and registers a scene with one object for each kind of
 * collider; loading the scene runs its function and builds the mesh. The tests then probe points
 * on the mesh, walk an agent over it, rebuild after a change and switch between scenes.
 */
#include <gtest/gtest.h>

#include "nav_fixture.hpp"
#include "platform/physics/physics.hpp"

namespace skycar::test {
namespace {

// The position is the centre and the size is the full extent, unlike NavGeometry::add_box, which
// takes half extents.
GameObject& box(World& w, const char* name, Vec3 position, Vec3 size) {
  GameObject& o = w.create_object(name);
  o.transform().set_position(position);
  o.add_component<BoxCollider>().set_size(size);
  return o;
}

// The walled ground made of colliders, plus colliders that must not shape the mesh.
void walled_scene(World& w) {
  // Centred at -0.1 with a height of 0.2, so the top lies at y = 0, where the test points are.
  box(w, "Ground", {0.f, -0.1f, 0.f}, {40.f, 0.2f, 40.f});
  box(w, "Wall", kWallCenter, kWallHalf * 2.f);
  box(w, "Kinematic", {-10.f, 1.f, 10.f}, {3.f, 2.f, 3.f})
      .add_component<Rigidbody>()
      .set_is_kinematic(true);
  // Turned, the box covers z from -14 to -6 and x from 11.5 to 12.5. The point (12, -13) is then
  // blocked and (14, -10) is free; without the rotation both results would swap.
  GameObject& turned = box(w, "Turned", {12.f, 1.f, -10.f}, {8.f, 2.f, 1.f});
  turned.transform().set_euler_angles({0.f, 90.f, 0.f});  // now runs along z

  box(w, "Zone", {-10.f, 1.f, -10.f}, {3.f, 2.f, 3.f})
      .get_component<BoxCollider>()
      ->set_is_trigger(true);
  box(w, "Crate", {10.f, 0.5f, 10.f}, {3.f, 1.f, 3.f}).add_component<Rigidbody>();
  box(w, "Hidden", {0.f, 1.f, -15.f}, {3.f, 2.f, 3.f}).set_active(false);
  box(w, "Switched off", {0.f, 1.f, 15.f}, {3.f, 2.f, 3.f})
      .get_component<BoxCollider>()
      ->set_enabled(false);
  // The robot's capsule would cut a hole under its own feet if it counted as scenery.
  GameObject& robot = w.create_object("Robot");
  robot.transform().set_position({-15.f, 0.f, 0.f});
  robot.add_component<NavMeshAgent>();
  robot.add_component<CapsuleCollider>();
}

class StaticGeometry : public NavFixture {
 protected:
  // The scene is only registered here; walled_scene runs when a test loads it.
  StaticGeometry() {
    install_physics(world);
    world.scenes().add("Walled", walled_scene);
  }
};

TEST_F(StaticGeometry, SceneLoadBuildsTheMeshFromSolidStaticColliders) {
  ASSERT_TRUE(world.load_scene("Walled"));
  ASSERT_FALSE(nav.mesh().empty());
  EXPECT_TRUE(log->contains("Navigation mesh built"));
  const NavMesh& mesh = nav.mesh();

  struct Case {
    const char* what;
    Vec3 p;
    bool on_mesh;
  };
  const Case cases[] = {
      {"open ground", {5.f, 0.f, -5.f}, true},
      {"wall", {0.f, 0.f, 0.f}, false},
      {"kinematic body", {-10.f, 0.f, 10.f}, false},
      {"turned box, along its length", {12.f, 0.f, -13.f}, false},
      {"turned box, beside it", {14.f, 0.f, -10.f}, true},
      {"trigger", {-10.f, 0.f, -10.f}, true},
      {"dynamic body", {10.f, 0.f, 10.f}, true},
      {"inactive object", {0.f, 0.f, -15.f}, true},
      {"disabled collider", {0.f, 0.f, 15.f}, true},
      {"agent's own collider", {-15.f, 0.f, 0.f}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(mesh.is_on_mesh(c.p), c.on_mesh) << c.what;

  NavPath path = mesh.find_path(kStart, kGoal);
  EXPECT_EQ(path.status, NavPath::Status::Complete);
  // The straight line is 20 m and crosses the wall, so a path longer than 21 m must have gone
  // round it.
  EXPECT_GT(path.length(), glm::distance(kStart, kGoal) + 1.f);
}

TEST_F(StaticGeometry, AgentsBuiltWithTheSceneStandOnItsMesh) {
  ASSERT_TRUE(world.load_scene("Walled"));
  auto* agent = world.find_object("Robot")->get_component<NavMeshAgent>();
  // Checked straight after loading, with no step between, so the agent must be placed on the mesh
  // by the load itself.
  ASSERT_TRUE(agent->is_on_nav_mesh());
  ASSERT_TRUE(agent->set_destination({-15.f, 0.f, 15.f}));
  ASSERT_TRUE(walk(*agent));
  EXPECT_LT(glm::distance(agent->transform().position(), {-15.f, 0.f, 15.f}), 0.05f);
}

TEST_F(StaticGeometry, RebuildPicksUpChangedScenery) {
  ASSERT_TRUE(world.load_scene("Walled"));
  ASSERT_TRUE(nav.mesh().is_on_mesh({0.f, 0.f, 15.f}));
  world.find_object("Switched off")->get_component<BoxCollider>()->set_enabled(true);
  EXPECT_TRUE(nav.rebuild());
  EXPECT_FALSE(nav.mesh().is_on_mesh({0.f, 0.f, 15.f}));

  // A scene without colliders must leave no mesh behind from the scene before it.
  world.scenes().add("Bare", [](World& w) { w.create_object("Nothing"); });
  ASSERT_TRUE(world.load_scene("Bare"));
  EXPECT_TRUE(nav.mesh().empty());
  EXPECT_TRUE(log->contains("Navigation mesh is empty"));
}

TEST_F(StaticGeometry, AgentsOfANewSceneWaitForItsMesh) {
  // Where the robot of the open scene stands, the walled scene's mesh ends short of the wall:
  // placed on that old mesh it would be pushed aside.
  const Vec3 spot{0.f, 0.f, 0.7f};
  world.scenes().add("Open", [spot](World& w) {
    box(w, "Ground", {0.f, -0.1f, 0.f}, {40.f, 0.2f, 40.f});
    GameObject& robot = w.create_object("Robot");
    robot.transform().set_position(spot);
    robot.add_component<NavMeshAgent>();
  });
  ASSERT_TRUE(world.load_scene("Walled"));
  ASSERT_TRUE(world.load_scene("Open"));
  // Both scenes have an object named Robot, so it is looked up only after the second load.
  auto* agent = world.find_object("Robot")->get_component<NavMeshAgent>();
  EXPECT_TRUE(agent->is_on_nav_mesh());
  EXPECT_LT(glm::distance(agent->transform().position(), spot), 1e-3f);
}

}  // namespace
}  // namespace skycar::test
