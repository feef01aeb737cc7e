#include <gtest/gtest.h>

#include <limits>

#include "gameplay/play_area_boundary.hpp"
#include "gameplay/vehicle_reset.hpp"
#include "platform/physics/physics.hpp"
#include "support/world_fixture.hpp"

namespace skycar {
namespace {

// Sets its body's velocity outward and down every physics step, as a driving model would.
struct Push : Behaviour<Push> {
  static constexpr std::string_view kClassName = "Push";
  void fixed_update() override {
    game_object().get_component<Rigidbody>()->set_velocity({60.f, -20.f, 0.f});
  }
};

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
  const Case cases[] = {
      {{0.f, 20.f, 0.f}, {0.f, 20.f, 0.f}, false},
      {{220.f, 20.f, 0.f}, {220.f, 20.f, 0.f}, true},
      {{300.f, 20.f, -500.f}, {240.f, 20.f, -240.f}, true},
      {{10.f, 400.f, 10.f}, {10.f, 140.f, 10.f}, true},
      {{-100.f, -30.f, 250.f}, {-100.f, 0.f, 240.f}, true},  // under the ground at the edge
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

// A body whose own model drives it outward again after the boundary's step (as the flight model
// does) is still shown inside: the boundary holds it again once the physics has moved it.
TEST_F(PlayAreaTest, HoldsABodyDrivenOutwardEveryStep) {
  install_physics(world());
  GameObject& car = world().create_object("Car");
  car.set_tag("Player");
  car.transform().set_position({230.f, 5.f, 0.f});
  car.add_component<BoxCollider>().set_size(Vec3(2.f));
  car.add_component<Rigidbody>().set_use_gravity(false);
  car.add_component<Push>();
  step();
  ASSERT_TRUE(car.get_component<Rigidbody>()->in_simulation());
  for (int frame = 0; frame < 60; ++frame) {
    step();
    Vec3 p = car.transform().position();
    ASSERT_LE(p.x, 240.f + 1e-3f) << frame;
    ASSERT_GE(p.y, -1e-3f) << frame;
  }
}

TEST_F(PlayAreaTest, ResetPutsTheVehicleUprightOnTheNearestStreetFacingAlongIt) {
  auto& reset = area.game_object().add_component<VehicleReset>();
  reset.road_lines = {-35.f, 35.f};
  struct Case {
    Vec3 at, forward, position, heading;
  };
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

  // Stuck at the edge: back on the street, no further out than `inner_extent`.
  reset.inner_extent = 35.f;
  VehicleReset::Spot edge = reset.nearest_street({37.f, 0.f, 239.f}, kForward);
  EXPECT_NEAR(glm::length(edge.position - Vec3{35.f, 1.f, 35.f}), 0.f, 1e-4f);
  reset.inner_extent = std::numeric_limits<float>::infinity();

  craft.transform().set_position({30.f, 60.f, 80.f});
  craft.transform().set_euler_angles({40.f, 10.f, 70.f});  // nose down and rolled
  reset.ResetVehicle();
  EXPECT_NEAR(glm::length(craft.transform().position() - Vec3{35.f, 1.f, 80.f}), 0.f, 1e-4f);
  EXPECT_NEAR(craft.transform().up().y, 1.f, 1e-4f);
}

}  // namespace
}  // namespace skycar
