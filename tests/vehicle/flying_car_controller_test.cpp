/*
 * Drives the flying-car controller through its buttons and checks what reaches the camera, the
 * flight model and the weapons. Press and lift handlers change held state that lasts between
 * frames, and the controller acts on it as the world is stepped. Most tests build a vehicle with
 * the fixture's flying_car, press buttons, run frames and read the components. Some call a handler
 * or update directly to measure a single change.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "vehicle_fixture.hpp"

namespace skycar::test {
namespace {

class FlyingCarTest : public VehicleFixture {
 protected:
  // The base fixture is constructed first, so the world, the camera and the registry exist before
  // the controller is created.
  FlyingCarController& controller =
      world.create_object("FlyingCarController").add_component<FlyingCarController>();
};

TEST_F(FlyingCarTest, SpeedWidensTheViewToItsLimitAndReleaseNarrowsItBack) {
  flying_car();
  controller.SpeedButtonPressed();
  // The view widens by half a degree a frame: 50 + 39 * 0.5 = 69.5, and the fortieth frame reaches
  // the limit of 70.
  frames(39);
  EXPECT_FLOAT_EQ(camera->field_of_view, 69.5f);
  frames(1);
  EXPECT_FLOAT_EQ(camera->field_of_view, 70.f);
  frames(10);
  EXPECT_FLOAT_EQ(camera->field_of_view, 70.f);

  controller.SpeedButtonLifted();
  frames(40);
  EXPECT_FLOAT_EQ(camera->field_of_view, 50.f);
  frames(5);
  EXPECT_FLOAT_EQ(camera->field_of_view, 50.f);
}

TEST_F(FlyingCarTest, ReverseNarrowsTheViewAndSpeedWithReverseSettlesBelowTheLimit) {
  FlightSystem& flight = *flying_car().get_component<FlightSystem>();
  camera->field_of_view = 70.f;
  controller.ReverseButtonPressed();
  frames(1);
  EXPECT_FLOAT_EQ(camera->field_of_view, 69.f) << "speed not held: two decreases";

  camera->field_of_view = 70.f;
  controller.SpeedButtonPressed();
  for (int i = 0; i < 3; ++i) {
    frames(1);
    // The increase is held at 70 and the decrease then takes off 0.5, so each frame ends at the
    // same 69.5 instead of drifting.
    EXPECT_FLOAT_EQ(camera->field_of_view, 69.5f);
  }
  // SpeedUp, then SpeedDown, in one frame; each by the factor 10/60.
  flight.MoveSpeed = 50.f;
  // A direct call runs the controller alone, so no other component's update changes MoveSpeed
  // before it is checked. The frame time is still that of the last step.
  controller.update();
  float up = lerp(50.f, flight.SpeedMax, 10.f / 60.f);
  EXPECT_NEAR(flight.MoveSpeed, lerp(up, -20.f, 10.f / 60.f), 1e-3f);
}

TEST_F(FlyingCarTest, OppositeButtonsCancel) {
  FlightSystem& flight = *flying_car().get_component<FlightSystem>();
  Rigidbody& body = *flight.body();
  frames(2);

  controller.RightButtonPressed();
  controller.LeftButtonPressed();
  controller.UpButtonPressed();
  controller.DownButtonPressed();
  frames(10);
  EXPECT_FLOAT_EQ(flight.yaw, 0.f);
  EXPECT_NEAR(body.velocity().y, 0.f, 1e-3f);

  controller.LeftButtonLifted();
  controller.DownButtonLifted();
  frames(10);
  EXPECT_GT(flight.yaw, 0.f);
  EXPECT_GT(body.velocity().y, 1.f) << "up pushes along the world's up axis";
}

TEST_F(FlyingCarTest, TurnGrowsByFrameTimeTimesTurnRate) {
  FlightSystem& flight = *flying_car().get_component<FlightSystem>();
  // One step gives the direct calls below a frame time of 1/60 s, so a turn rate of 60 changes yaw
  // by 60 / 60 = 1 per call.
  frames(1);
  flight.SpeedYaw = 60.f;
  flight.yaw = 0.f;
  controller.RightDirection();
  EXPECT_NEAR(flight.yaw, 1.f, 1e-4f);
  controller.LeftDirection();
  controller.LeftDirection();
  EXPECT_NEAR(flight.yaw, -1.f, 1e-4f);
}

TEST_F(FlyingCarTest, HeldMissileButtonFiresOneVolleyPerInterval) {
  GameObject& car = flying_car(0.5f);
  auto* weapons = car.get_component<WeaponController>();
  controller.MissileButtonPressed();
  int volleys = 0;
  for (int i = 0; i < 60; ++i) {
    std::size_t before = world.find_all<Missile>().size();
    frames(1);
    // Comparing the count before and after a frame makes a volley count once, however many
    // missiles it launches.
    if (world.find_all<Missile>().size() > before) ++volleys;
  }
  EXPECT_EQ(volleys, 2);  // at 0 s and 0.5 s of the one second held
  EXPECT_EQ(weapons->CurrentWeapon, 1);
  EXPECT_TRUE(world.find_all<Bullet>().empty());

  controller.MissileButtonLifted();
  controller.BulletButtonPressed();
  frames(1);
  EXPECT_EQ(weapons->CurrentWeapon, 0);
  EXPECT_EQ(world.find_all<Bullet>().size(), 1u);
}

TEST_F(FlyingCarTest, WithoutAWeaponControllerTheMissileButtonLogsEachFrame) {
  controller.MissileButtonPressed();
  controller.BulletButtonPressed();
  controller.RightButtonPressed();
  controller.SpeedButtonPressed();
  frames(3);
  auto& lines = log->lines();
  long errors = std::count_if(lines.begin(), lines.end(), [](const LogLine& l) {
    return l.level == LogLevel::Error && l.text == "Weapon Controller is Null";
  });
  // The bullet button is held too, yet three frames give three errors, not six. With no vehicle in
  // the world, the turn and speed buttons must also get through these frames.
  EXPECT_EQ(errors, 3);
}

TEST_F(FlyingCarTest, ReplacedVehicleIsFoundOnFirstUse) {
  GameObject& first = flying_car();
  controller.RightButtonPressed();
  frames(2);
  EXPECT_EQ(controller.flightSystem.get(), first.get_component<FlightSystem>());
  controller.RightButtonLifted();

  world.destroy(first);
  frames(1);
  // The controller's reference tests false once the vehicle is destroyed, so it can be checked
  // instead of dangling.
  EXPECT_FALSE(controller.flightSystem);

  GameObject& second = flying_car();
  FlightSystem& flight = *second.get_component<FlightSystem>();
  controller.RightButtonPressed();
  controller.BulletButtonPressed();
  // One frame with buttons held is enough to find the new vehicle, fill both references and
  // already turn it.
  frames(1);
  EXPECT_EQ(controller.flightSystem.get(), &flight);
  EXPECT_GT(flight.yaw, 0.f);
  EXPECT_EQ(controller.weaponController.get(), second.get_component<WeaponController>());
}

TEST_F(FlyingCarTest, ButtonsReachTheHandlersByName) {
  const ClassInfo& info = controller.class_info();
  // Handlers are looked up by string, so the compiler can't catch one that is misspelt or left out
  // of the table.
  for (const char* name : {"RightButtonPressed", "RightButtonLifted", "UpButtonLifted",
                           "DownButtonLifted", "LeftButtonLifted", "MissileShoot", "DecreaseFOV"})
    EXPECT_NE(info.find(name), nullptr) << name;
  controller.call("UpButtonPressed");
  EXPECT_TRUE(controller.upBtnPressed);
  controller.call("UpButtonLifted");
  EXPECT_FALSE(controller.upBtnPressed);
}

}  // namespace
}  // namespace skycar::test
