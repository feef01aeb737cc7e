/*
 * Checks a map camera that hangs above a target object and looks straight down, with either north
 * or the target's heading at the top. Each test gives the overlay a target and compares the map
 * object's transform with that target's. Some checks follow a world step and others follow
 * set_target directly, so both per-frame tracking and immediate placement are covered.
 */
#include <gtest/gtest.h>

#include "world_components_fixture.hpp"

namespace skycar::test {
namespace {

class Minimap : public WorldComponentsTest {
 protected:
  GameObject& map = world().create_object("mapCamera");
  Camera& camera = map.add_component<Camera>();
  MinimapOverlay& overlay = map.add_component<MinimapOverlay>();
  GameObject& car = world().create_object("Car");
};

TEST_F(Minimap, StaysAboveItsTargetLookingDown) {
  overlay.set_target(&car);
  EXPECT_EQ(overlay.target(), &car);
  // The car moves after it became the target, so only the step can bring the map to the new place.
  car.transform().set_position({10.f, 2.f, -5.f});
  car.transform().set_euler_angles({0.f, 90.f, 0.f});
  world().step(kFrame);

  expect_near(map.transform().position(), {10.f, 2.f + overlay.height, -5.f}, 1e-4f);
  expect_near(map.transform().forward(), -kUp, 1e-5f);
  expect_near(map.transform().up(), kForward, 1e-5f);  // north up
}

TEST_F(Minimap, TurnsWithItsTargetWhenAsked) {
  // Set before set_target, because no step follows that could apply it later.
  overlay.rotate_with_target = true;
  car.transform().set_euler_angles({0.f, 90.f, 0.f});
  overlay.set_target(&car);
  expect_near(map.transform().forward(), -kUp, 1e-5f);
  expect_near(map.transform().up(), car.transform().forward(), 1e-5f);  // heading up
}

TEST_F(Minimap, NewTargetShowsAtOnceAndALostOneLeavesTheMapStill) {
  overlay.set_target(&car);
  GameObject& plane = world().create_object("FlyCar");
  plane.transform().set_position({50.f, 30.f, 0.f});
  overlay.set_target(&plane);
  expect_near(map.transform().position(), {50.f, 30.f + overlay.height, 0.f}, 1e-4f);

  world().destroy(plane);
  world().step(kFrame);
  world().step(kFrame);
  EXPECT_EQ(overlay.target(), nullptr);
  expect_near(map.transform().position(), {50.f, 30.f + overlay.height, 0.f}, 1e-4f);
}

}  // namespace
}  // namespace skycar::test
