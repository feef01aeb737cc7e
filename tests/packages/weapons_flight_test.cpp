#include <gtest/gtest.h>

#include <cmath>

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

// A knock that left the craft rolled and pitched is undone within a second or two; a roll the
// flight model is asked for is left alone.
TEST_F(FlightTest, ACraftKnockedOffLevelRightsItselfKeepingItsHeading) {
  frames(1);
  flight->MoveSpeed = flight->Speed = 0.f;
  craft.transform().set_euler_angles({-30.f, 60.f, 45.f});
  frames(90);
  Vec3 forward = craft.transform().forward(), right = craft.transform().rotation() * kRight;
  EXPECT_LT(std::abs(glm::degrees(std::asin(forward.y))), 3.f);  // pitch
  EXPECT_LT(std::abs(right.y), 0.05f);                           // roll
  // Righting swings the nose a little on its way back to level; the heading stays close.
  EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), 60.f, 10.f);

  flight->roll = 20.f;
  float before = (craft.transform().rotation() * kRight).y;
  frames(30);
  EXPECT_GT(std::abs((craft.transform().rotation() * kRight).y - before), 0.05f);
}

}  // namespace
}  // namespace skycar::test
