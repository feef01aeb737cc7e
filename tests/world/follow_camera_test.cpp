#include <gtest/gtest.h>

#include "world_components_fixture.hpp"

namespace skycar::test {
namespace {

// Drives its object forward at a steady speed, turning at a steady rate.
struct Mover : Behaviour<Mover> {
  static constexpr std::string_view kClassName = "Mover";
  float speed = 10.f;
  float turn = 0.f;  // degrees a second
  void update() override {
    float dt = world().time().delta_time();
    transform().rotate({0.f, turn * dt, 0.f});
    transform().translate(kForward * speed * dt);
  }
};

class FollowCameras : public WorldComponentsTest {
 protected:
  GameObject& target = world().create_object("Car");
  Mover& mover = target.add_component<Mover>();
  GameObject& cam = world().create_object("Camera");

  float looking_at(Vec3 point) {
    return glm::dot(cam.transform().forward(), glm::normalize(point - cam.transform().position()));
  }
};

TEST_F(FollowCameras, CarCameraSettlesBehindAMovingTarget) {
  target.transform().set_euler_angles({0.f, 90.f, 0.f});  // heading along +X
  cam.transform().set_position({0.f, 20.f, 30.f});
  auto& follow = cam.add_component<CarFollowCamera>();
  follow.set_target(&target);
  run_seconds(4.0);

  Vec3 t = target.transform().position();
  Vec3 expected = t - target.transform().forward() * follow.distance + kUp * follow.height;
  expect_near(cam.transform().position(), expected, 0.05f);
  EXPECT_GT(looking_at(t + kUp * follow.look_height), 0.999f);
}

TEST_F(FollowCameras, CarCameraTrailsATurningTargetFromOutsideItsArc) {
  mover.turn = 45.f;
  auto& follow = cam.add_component<CarFollowCamera>();
  follow.set_target(&target);
  run_seconds(3.0);
  Vec3 t = target.transform().position();
  Vec3 flat = cam.transform().position() - t;
  flat.y = 0.f;
  EXPECT_NEAR(glm::length(flat), follow.distance, 1e-3f);  // distance holds while turning
  // Heading lags behind, so the camera sits behind the car but not yet straight behind.
  EXPECT_LT(glm::dot(glm::normalize(flat), target.transform().forward()), -0.7f);
}

// A hit shakes the camera for a moment; afterwards it stands where it would have stood.
TEST_F(FollowCameras, AShakeMovesTheCameraAndLeavesNoTrace) {
  GameObject& other = world().create_object("Calm");
  auto& calm = other.add_component<CarFollowCamera>();
  calm.set_target(&target);
  auto& follow = cam.add_component<CarFollowCamera>();
  follow.set_target(&target);
  run_seconds(1.0);
  follow.shake(0.3f, 0.3f);
  run_seconds(0.1);
  EXPECT_TRUE(follow.shaking());
  float apart = glm::length(cam.transform().position() - other.transform().position());
  EXPECT_GT(apart, 0.01f);
  EXPECT_LT(apart, 0.6f);
  run_seconds(0.5);
  EXPECT_FALSE(follow.shaking());
  expect_near(cam.transform().position(), other.transform().position(), 1e-3f);
}

// Heading and pitch of the craft, never its roll: after a crash the horizon stays level.
TEST_F(FollowCameras, FollowTargetCameraFollowsHeadingAndPitchButNeverRoll) {
  target.transform().set_euler_angles({-15.f, 30.f, 40.f});  // nose up, turned and rolled
  auto& follow = cam.add_component<FollowTargetCamera>();
  follow.set_target(&target);
  run_seconds(4.0);
  const Transform& t = target.transform();
  Quat level = look_rotation(t.forward(), kUp);
  // While the target moves the camera trails the held point straight along its path.
  Vec3 lag = t.position() + level * follow.offset - cam.transform().position();
  EXPECT_GT(glm::dot(glm::normalize(lag), t.forward()), 0.999f);
  EXPECT_LT(glm::length(lag), 2.f);

  mover.speed = 0.f;
  run_seconds(2.0);
  expect_near(cam.transform().position(), t.position() + level * follow.offset, 0.01f);
  EXPECT_GT(looking_at(t.position() + t.forward() * follow.look_ahead), 0.99f);
  EXPECT_NEAR((cam.transform().rotation() * kRight).y, 0.f, 1e-3f);  // no roll
}

// A wall between the target and the wanted spot: the camera stands in front of it.
TEST_F(FollowCameras, BothCamerasPullInBeforeAWall) {
  auto wall_at = [](float d) {
    return [d](Vec3 from, Vec3 to) -> std::optional<float> {
      return glm::length(to - from) > d ? std::optional<float>(d) : std::nullopt;
    };
  };
  mover.speed = 0.f;
  auto& car = cam.add_component<CarFollowCamera>();
  car.set_target(&target);
  car.set_view_blocker(wall_at(3.f));
  run_seconds(3.0);
  Vec3 focus = target.transform().position() + kUp * car.look_height;
  EXPECT_NEAR(glm::length(cam.transform().position() - focus), 2.7f, 0.01f);
  EXPECT_GT(looking_at(focus), 0.999f);

  world().destroy(car);
  run_seconds(0.1);
  auto& air = cam.add_component<FollowTargetCamera>();
  air.set_target(&target);
  air.set_view_blocker(wall_at(4.f));
  run_seconds(3.0);
  EXPECT_NEAR(glm::length(cam.transform().position() - target.transform().position()), 3.7f, 0.01f);
}

TEST_F(FollowCameras, BothCamerasSurviveTheirTargetsDestructionAndRetarget) {
  auto& car_cam = cam.add_component<CarFollowCamera>();
  auto& fly_cam = world().create_object("FlyCamera").add_component<FollowTargetCamera>();
  car_cam.set_target(&target);
  fly_cam.set_target(&target);
  run_seconds(0.5);
  Vec3 car_at = car_cam.transform().position();
  Vec3 fly_at = fly_cam.transform().position();

  world().destroy(target);
  run_seconds(0.5);
  EXPECT_EQ(car_cam.target(), nullptr);
  EXPECT_EQ(fly_cam.target(), nullptr);
  expect_near(car_cam.transform().position(), car_at, 1e-5f);
  expect_near(fly_cam.transform().position(), fly_at, 1e-5f);

  GameObject& next = world().create_object("FlyCar");
  next.transform().set_position({100.f, 0.f, 0.f});
  fly_cam.set_target(&next);
  run_seconds(3.0);
  EXPECT_LT(glm::distance(fly_cam.transform().position(), next.transform().position()), 12.f);
}

// High up the flying camera looks down at the streets: nothing below `tilt_from`, then more the
// higher the craft, never past `max_tilt`; the craft stays in the middle of the view.
TEST_F(FollowCameras, FlyingCameraTiltsDownWithHeight) {
  mover.speed = 0.f;
  auto& follow = cam.add_component<FollowTargetCamera>();
  follow.tilt_from = 10.f;
  follow.tilt_per_metre = 0.5f;
  follow.max_tilt = 40.f;
  follow.set_target(&target);
  struct Case {
    float height, tilt;  // degrees down, beyond the untilted view
  };
  const Case cases[] = {{5.f, 0.f}, {10.f, 0.f}, {50.f, 20.f}, {90.f, 40.f}, {300.f, 40.f}};
  run_seconds(3.0);
  float level_pitch = std::asin(cam.transform().forward().y);
  for (const Case& c : cases) {
    target.transform().set_position({0.f, c.height, 0.f});
    run_seconds(3.0);
    float pitch = std::asin(cam.transform().forward().y);
    EXPECT_NEAR(glm::degrees(level_pitch - pitch), c.tilt, 0.5f) << c.height;
    EXPECT_GT(cam.transform().position().y, c.height) << "above the craft";
    EXPECT_GT(looking_at(target.transform().position()), 0.95f) << c.height;
  }
}

TEST_F(FollowCameras, NoDampingSnapsInOneFrame) {
  auto& follow = cam.add_component<FollowTargetCamera>();
  follow.position_damping = 0.f;
  follow.set_target(&target);
  world().step(kFrame);
  world().step(kFrame);
  const Transform& t = target.transform();
  expect_near(cam.transform().position(), t.position() + t.rotation() * follow.offset, 1e-4f);
}

}  // namespace
}  // namespace skycar::test
