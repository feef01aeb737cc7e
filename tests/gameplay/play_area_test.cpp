/*
 * Checks the two ways a vehicle is kept in the city: the boundary, which holds it inside a box and
 * shows a warning near the edge, and the reset, which sets it upright on the nearest street. The
 * fixture needs only a bare world, a boundary and a tagged craft. Positions are set directly and
 * then corrected by running frames or by calling the reset.
 */
#include <gtest/gtest.h>

#include "gameplay/play_area_boundary.hpp"
#include "gameplay/vehicle_reset.hpp"
#include "support/world_fixture.hpp"

namespace skycar {
namespace {

class PlayAreaTest : public ::testing::Test, public testing::WorldFixture {
 protected:
  PlayAreaTest() {
    area.half_extent = 240.f;
    area.ceiling = 140.f;
    // Measured inward from the edge: with a half extent of 240 the warning starts at 215, so x =
    // 220 is warned but not moved.
    area.warning_distance = 25.f;
    area.warning = world().create_object("returnToCityWarning");
    area.warning->set_active(false);
    craft.set_tag("FlyCar");
    step();
  }

  // Initialised before the constructor body, which already uses both references; the world comes
  // from a base class and so exists by then.
  PlayAreaBoundary& area = world().create_object("PlayArea").add_component<PlayAreaBoundary>();
  GameObject& craft = world().create_object("FlyingCar");
};

// Past a wall or the ceiling the craft is held at the edge; near it the warning shows.
TEST_F(PlayAreaTest, HoldsTheVehicleInsideAndWarnsNearTheEdge) {
  struct Case {
    Vec3 at, held;
    bool warned;
  };
  // The third row leaves through two walls at once, and each axis is held separately, at 240 and
  // -240. The last passes only the ceiling, so just its height changes.
  const Case cases[] = {
      {{0.f, 20.f, 0.f}, {0.f, 20.f, 0.f}, false},
      {{220.f, 20.f, 0.f}, {220.f, 20.f, 0.f}, true},
      {{300.f, 20.f, -500.f}, {240.f, 20.f, -240.f}, true},
      {{10.f, 400.f, 10.f}, {10.f, 140.f, 10.f}, true},
  };
  for (const Case& c : cases) {
    craft.transform().set_position(c.at);
    run_seconds(0.1);
    Vec3 p = craft.transform().position();
    EXPECT_NEAR(p.x, c.held.x, 1e-3f);
    EXPECT_NEAR(p.y, c.held.y, 1e-3f);
    EXPECT_NEAR(p.z, c.held.z, 1e-3f);
    EXPECT_EQ(area.warning->active_self(), c.warned) << c.at.x << "," << c.at.y << "," << c.at.z;
  }
}

TEST_F(PlayAreaTest, ResetPutsTheVehicleUprightOnTheNearestStreetFacingAlongIt) {
  auto& reset = area.game_object().add_component<VehicleReset>();
  reset.road_lines = {-35.f, 35.f};
  struct Case {
    Vec3 at, forward, position, heading;
  };
  // The nearer line decides the street. At x = 30, z = 80 the line x = 35 is 5 away and z = 35 is
  // 45 away, so x snaps and the heading follows z. In the second row z = -38 is 3 from -35, so z
  // snaps and the heading is -x.
  const Case cases[] = {
      {{30.f, 60.f, 80.f}, {0.3f, -0.8f, 0.5f}, {35.f, 1.f, 80.f}, {0.f, 0.f, 1.f}},
      {{100.f, 3.f, -38.f}, {-0.9f, 0.f, 0.1f}, {100.f, 1.f, -35.f}, {-1.f, 0.f, 0.f}},
  };
  for (const Case& c : cases) {
    VehicleReset::Spot spot = reset.nearest_street(c.at, glm::normalize(c.forward));
    EXPECT_NEAR(glm::length(spot.position - c.position), 0.f, 1e-4f);
    Vec3 heading = spot.rotation * kForward, up = spot.rotation * kUp;
    EXPECT_NEAR(glm::dot(heading, c.heading), 1.f, 1e-4f);
    EXPECT_NEAR(up.y, 1.f, 1e-4f);  // upright
  }

  // Same place as the first row, now through the component, which must find the craft and also
  // undo its pitch and roll.
  craft.transform().set_position({30.f, 60.f, 80.f});
  craft.transform().set_euler_angles({40.f, 10.f, 70.f});  // nose down and rolled
  reset.ResetVehicle();
  EXPECT_NEAR(glm::length(craft.transform().position() - Vec3{35.f, 1.f, 80.f}), 0.f, 1e-4f);
  EXPECT_NEAR(craft.transform().up().y, 1.f, 1e-4f);
}

}  // namespace
}  // namespace skycar
