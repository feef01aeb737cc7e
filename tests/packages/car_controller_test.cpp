/*
 * Drives a simulated car and checks its speed, heading, position and contact with the ground. The
 * fixture puts one car on flat ground and lets it settle; each test then writes the controller's
 * inputs, lets time run with seconds() and reads the result from the controller, the body or the
 * transform. Inputs stay as written until the test changes them, and assigning a whole new set
 * clears the fields it doesn't name. The expected numbers follow from the accelerations noted
 * beside them.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "car_fixture.hpp"

namespace skycar::test {
namespace {

class CarDriving : public CarFixture {
 protected:
  // The order matters: controller and body are looked up on the car, which must exist first. The
  // ground already stands, as the base constructor has run.
  GameObject& car = make_car();
  CarController& controller = *car.get_component<CarController>();
  Rigidbody& body = *car.get_component<Rigidbody>();

  CarDriving() { seconds(1.0); }  // settle on the springs

  // Leaves out vertical motion, so bouncing on the springs doesn't count as speed.
  Vec3 flat_velocity() const {
    Vec3 v = body.velocity();
    return {v.x, 0.f, v.z};
  }
};

TEST_F(CarDriving, SettlesOnItsSuspensionWithoutTouchingTheGround) {
  EXPECT_TRUE(controller.grounded());
  // 9.81 / 80 is about 0.12, which puts the resting height near 0.88 m, the height other tests use
  // to set the car down.
  EXPECT_NEAR(car.transform().position().y, 1.f - 9.81f / 80.f, 0.03f);
  EXPECT_LT(glm::length(body.velocity()), 0.05f);
  EXPECT_GT(car.transform().up().y, 0.999f);
}

TEST_F(CarDriving, AcceleratesForwardUnderThrottleAndStaysOnTheGround) {
  controller.inputs.throttle = 1.f;
  float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
  // 150 steps of 0.02 s make 3 s. Stepping singly checks ground contact at each step, where a look
  // at the end could miss a hop.
  for (int i = 0; i < 150; ++i) {
    seconds(kStep);
    low = std::min(low, car.transform().position().y);
    high = std::max(high, car.transform().position().y);
    ASSERT_TRUE(controller.grounded()) << "step " << i;
  }
  EXPECT_NEAR(controller.speed(), 30.f, 0.5f);  // 10 m/s² for 3 s
  // From rest at 10 m/s² the car covers 45 m in 3 s.
  EXPECT_GT(car.transform().position().z, 40.f);
  EXPECT_NEAR(car.transform().position().x, 0.f, 0.05f);
  EXPECT_NEAR(heading(car), 0.f, 0.5f);
  // The body is 0.8 m high, so with its origin at 0.6 m the underside is still 0.2 m up.
  EXPECT_GT(low, 0.6f);  // the body's underside stays clear of the ground
  EXPECT_LT(high, 1.f);
}

struct TopSpeedCase {
  const char* name;
  float throttle;
  bool boost;
  float expected;  // forward speed, negative when reversing
};

class CarTopSpeed : public CarDriving, public ::testing::WithParamInterface<TopSpeedCase> {};

TEST_P(CarTopSpeed, HoldsItsTopSpeed) {
  const TopSpeedCase& c = GetParam();
  controller.inputs.throttle = c.throttle;
  controller.inputs.boost = c.boost;
  seconds(5.0);
  EXPECT_NEAR(controller.speed(), c.expected, 0.3f);
  // A second reading 3 s later tells a held speed from one the car was only passing through.
  seconds(3.0);
  EXPECT_NEAR(controller.speed(), c.expected, 0.3f);
  // The speed over the ground must equal the forward speed, which leaves no room for sideways
  // drift.
  EXPECT_NEAR(glm::length(flat_velocity()), std::abs(c.expected), 0.3f);
}

// The names become part of the test names, so they must be unique and free of spaces. Boost raises
// the forward limit from 30 to 45 but leaves reverse at 8.
INSTANTIATE_TEST_SUITE_P(Cases, CarTopSpeed,
                         ::testing::Values(TopSpeedCase{"full", 1.f, false, 30.f},
                                           TopSpeedCase{"half", 0.5f, false, 15.f},
                                           TopSpeedCase{"boost", 1.f, true, 45.f},
                                           TopSpeedCase{"reverse", -1.f, false, -8.f},
                                           TopSpeedCase{"reverse_with_boost", -1.f, true, -8.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarDriving, BoostReleasedFallsBackToTheNormalTopSpeed) {
  controller.inputs = {.throttle = 1.f, .boost = true};
  seconds(4.0);
  ASSERT_GT(controller.speed(), 40.f);
  controller.inputs.boost = false;
  seconds(6.0);
  EXPECT_NEAR(controller.speed(), 30.f, 0.3f);
}

TEST_F(CarDriving, SteeringTurnsTowardTheSteeredSideWithoutSliding) {
  for (float steer : {1.f, -1.f}) {
    SCOPED_TRACE(steer);
    // The second pass would otherwise start from where the first one ended, turned and moving.
    car.transform().set_position_and_rotation({0.f, 0.88f, 0.f}, kIdentity);
    body.set_velocity(Vec3(0.f));
    body.set_angular_velocity(Vec3(0.f));
    controller.inputs = {.throttle = 0.5f};
    seconds(2.0);
    controller.inputs.steer = steer;
    seconds(0.8);
    // Multiplying by the steer sign lets one pair of bounds serve both sides: a heading of -90
    // with steer -1 gives 90.
    EXPECT_GT(heading(car) * steer, 60.f);
    EXPECT_LT(heading(car) * steer, 150.f);
    EXPECT_GT(car.transform().position().x * steer, 3.f);
    // Grip keeps the car going where it points.
    Vec3 v = flat_velocity();
    // A dot product of 0.99 allows about 8 degrees between motion and heading.
    EXPECT_GT(glm::dot(glm::normalize(v), car.transform().forward()), 0.99f);
    EXPECT_TRUE(controller.grounded());
  }
}

TEST_F(CarDriving, SteeringWithoutSpeedDoesNotTurn) {
  controller.inputs.steer = 1.f;
  seconds(2.0);
  EXPECT_NEAR(heading(car), 0.f, 0.5f);
}

TEST_F(CarDriving, BrakeStopsTheCarAndHoldsItThere) {
  controller.inputs.throttle = 1.f;
  seconds(3.0);
  controller.inputs = {.brake = 1.f};
  seconds(1.5);  // 25 m/s² from 30 m/s
  EXPECT_NEAR(controller.speed(), 0.f, 0.05f);
  float z = car.transform().position().z;
  seconds(1.0);
  // Comparing positions a second apart also catches a slow creep.
  EXPECT_NEAR(car.transform().position().z, z, 0.05f);
}

TEST_F(CarDriving, OppositeThrottleBrakesFirstThenReverses) {
  controller.inputs.throttle = 1.f;
  seconds(2.0);
  controller.inputs.throttle = -1.f;
  seconds(0.5);
  EXPECT_GT(controller.speed(), 0.f);  // braking from 20 m/s at 25 m/s² takes 0.8 s
  seconds(3.0);
  EXPECT_NEAR(controller.speed(), -8.f, 0.3f);
  EXPECT_LT(body.velocity().z, -7.5f);
}

TEST_F(CarDriving, HandbrakeLetsTheTailSlideAndStopsTheCar) {
  // Slide angle after a short turn at 20 m/s, with and without the handbrake.
  auto slide_after_turn = [&](bool handbrake) {
    car.transform().set_position_and_rotation({0.f, 0.88f, 0.f}, kIdentity);
    body.set_velocity(Vec3(0.f));
    body.set_angular_velocity(Vec3(0.f));
    controller.inputs = {.throttle = 1.f};
    seconds(2.0);
    // The throttle is released here too, as the new inputs replace the old ones whole.
    controller.inputs = {.steer = 1.f, .handbrake = handbrake};
    seconds(0.3);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
    // clamp prevents that.
    return glm::degrees(std::acos(std::clamp(
        glm::dot(glm::normalize(flat_velocity()), car.transform().forward()), -1.f, 1.f)));
  };
  float gripping = slide_after_turn(false);
  // The handbrake run has to come last, because the stop checked below goes on from it with the
  // handbrake still pulled.
  float sliding = slide_after_turn(true);
  EXPECT_LT(gripping, 8.f);
  EXPECT_GT(sliding, 20.f);
  seconds(3.0);  // 12 m/s² from under 20 m/s
  EXPECT_LT(glm::length(flat_velocity()), 0.5f);
}

TEST_F(CarDriving, CoastsToAStopWithNothingPressed) {
  controller.inputs.throttle = 1.f;
  seconds(1.0);
  controller.inputs = {};
  seconds(5.0);
  EXPECT_NEAR(controller.speed(), 0.f, 0.05f);
}

TEST_F(CarDriving, NoDriveWhileInTheAir) {
  car.transform().set_position({0.f, 6.f, 0.f});
  body.set_velocity(Vec3(0.f));
  controller.inputs = {.throttle = 1.f, .steer = 1.f};
  // Free fall covers about 0.8 m in 0.4 s, so from 6 m the car is still far above the ground and
  // neither throttle nor steering may act.
  seconds(0.4);
  EXPECT_FALSE(controller.grounded());
  EXPECT_LT(glm::length(flat_velocity()), 0.01f);
  EXPECT_NEAR(heading(car), 0.f, 0.5f);
  seconds(3.0);
  EXPECT_TRUE(controller.grounded());
  EXPECT_GT(controller.speed(), 10.f);
}

TEST_F(CarDriving, TippedOverInTheAirLandsOnItsWheels) {
  // Rolled 70 degrees about its long axis, the car has about 1.2 s of fall in which to right
  // itself.
  car.transform().set_position_and_rotation({0.f, 8.f, 0.f}, quat_from_euler({0.f, 0.f, 70.f}));
  body.set_velocity(Vec3(0.f));
  seconds(4.0);
  EXPECT_TRUE(controller.grounded());
  EXPECT_GT(car.transform().up().y, 0.99f);
}

TEST_F(CarDriving, CarFollowCameraPointedThroughItsOperationTrailsTheCar) {
  GameObject& cam = world.create_object("groundCarRunningCamera");
  auto& follow = cam.add_component<CarFollowCamera>();
  follow.call("SetCarTarget", Value(Ref<GameObject>(&car)));
  ASSERT_EQ(follow.target(), &car);
  controller.inputs.throttle = 1.f;
  seconds(4.0);
  Vec3 to_car = car.transform().position() - cam.transform().position();
  // The car drives along +Z, so a positive difference puts the camera behind it.
  EXPECT_GT(to_car.z, 0.f);  // behind
  EXPECT_LT(glm::length(to_car), follow.distance + 3.f);
  EXPECT_GT(glm::dot(cam.transform().forward(), glm::normalize(to_car)), 0.95f);

  // From here on the fixture's car, controller and body must not be used.
  world.destroy(car);
  seconds(kStep);
  EXPECT_EQ(follow.target(), nullptr);
}

}  // namespace
}  // namespace skycar::test
