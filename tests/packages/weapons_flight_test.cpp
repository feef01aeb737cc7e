#include <gtest/gtest.h>

#include "weapons_fixture.hpp"

namespace skycar::test {
namespace {

class FlightTest : public WeaponsFixture {
 protected:
  FlightTest() {
    craft.add_component<BoxCollider>();
    body = &craft.add_component<Rigidbody>();
    flight = &craft.add_component<FlightSystem>();
  }
  GameObject& craft = world.create_object("craft");
  Rigidbody* body = nullptr;
  FlightSystem* flight = nullptr;
};

TEST_F(FlightTest, SpeedUpAndDownMoveTowardTheirLimitsByTenFrameTimes) {
  struct Case {
    double frame;
    bool up;
    float expected;
  };
  // From 50, SpeedMax 100, reverse limit -20.
  for (Case c :
       {Case{1.0 / 60.0, true, 50.f + 50.f / 6.f}, Case{1.0 / 60.0, false, 50.f - 70.f / 6.f},
        Case{0.2, true, 100.f}, Case{0.2, false, -20.f}}) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame << (c.up ? " up" : " down"));
    world.step(c.frame);
    flight->MoveSpeed = 50.f;
    c.up ? flight->SpeedUp() : flight->SpeedDown();
    EXPECT_NEAR(flight->MoveSpeed, c.expected, 1e-3f);
  }
}

TEST_F(FlightTest, HoversAndDrivesForwardWhileSpeedAndTurnRelax) {
  EXPECT_FALSE(body->use_gravity());
  flight->MoveSpeed = 80.f;
  flight->Speed = 50.f;
  frames(3);  // the first frame only starts the component
  Vec3 start = craft.transform().position();
  float speed_before = flight->MoveSpeed;
  frames(30);
  Vec3 moved = craft.transform().position() - start;
  EXPECT_NEAR(moved.y, 0.f, 1e-3f) << "no fall";
  EXPECT_GT(moved.z, 0.5f * 50.f * 0.5f);
  EXPECT_LT(flight->MoveSpeed, speed_before);
  EXPECT_GT(flight->MoveSpeed, 50.f);
  EXPECT_NEAR(body->velocity().z, flight->MoveSpeed, 2.f);
}

TEST_F(FlightTest, HeldTurnKeepsTurningAndReleasedTurnDiesAway) {
  frames(1);
  flight->MoveSpeed = flight->Speed = 0.f;
  flight->yaw = 45.f;
  int steps_before = static_cast<int>(physics.step_count());
  frames(60);
  int steps = static_cast<int>(physics.step_count()) - steps_before;
  float heading = craft.transform().euler_angles().y;
  // Turned right, by less than 45 degrees a second because the turn relaxes meanwhile.
  EXPECT_GT(heading, 10.f);
  EXPECT_LT(heading, 45.f * steps * 0.02f);
  EXPECT_LT(flight->yaw, 45.f);
  EXPECT_GT(flight->yaw, 0.f);
}

}  // namespace
}  // namespace skycar::test
