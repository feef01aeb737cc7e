/*
 * Checks transform arithmetic on small worlds with hand-worked results: parent and child poses,
 * look rotations, Euler conversion and interpolation. Each test builds what it needs and shares no
 * state with the others, so order doesn't matter. Rotations are mostly judged by what they do to a
 * vector or by the angle between two of them. A last test sends messages through a log into a
 * capturing sink.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.hpp"
#include "support/expect_near.hpp"

namespace skycar {
namespace {

using testing::expect_near;

TEST(TransformTest, ChildFollowsParentInWorldSpace) {
  World w;
  GameObject& car = w.create_object("car");
  GameObject& gun = w.create_object("gun", &car);
  // Set before the car moves, so the gun's world position has to follow later changes of its
  // parent. After the 90 degree turn its local 2 forward points along +X: 10 + 2 = 12.
  gun.transform().set_local_position({0, 1, 2});
  car.transform().set_position({10, 0, 0});
  car.transform().set_euler_angles({0, 90, 0});  // turn right: forward becomes +X
  expect_near(car.transform().forward(), {1, 0, 0});
  expect_near(gun.transform().position(), {12, 1, 0});
  gun.transform().set_position({10, 0, 5});
  expect_near(gun.transform().local_position(), {-5, 0, 0});  // world +Z is the car's left
  expect_near(car.transform().inverse_transform_point({10, 0, 5}), {-5, 0, 0});
}

TEST(TransformTest, ReparentingKeepsWorldPose) {
  World w;
  GameObject& a = w.create_object("a");
  a.transform().set_position({5, 0, 0});
  GameObject& b = w.create_object("b");
  b.transform().set_position({1, 1, 1});
  b.set_parent(&a);
  expect_near(b.transform().position(), {1, 1, 1});
  // The world pose stays and the local one absorbs the change: 1 - 5 = -4 along X.
  expect_near(b.transform().local_position(), {-4, 1, 1});
}

TEST(TransformTest, LookAtWithWorldUp) {
  World w;
  Transform& t = w.create_object("cam").transform();
  t.set_position({0, 10, 0});
  t.look_at(Vec3{0, 0, 10});
  expect_near(t.forward(), glm::normalize(Vec3{0, -1, 1}));
  EXPECT_GT(t.up().y, 0.f);
  expect_near(t.right(), {1, 0, 0});
}

// Level headings take a shortcut; it must give the general construction's quaternion, sign
// included, all the way round.
TEST(TransformTest, LevelLookRotationMatchesTheGeneralOne) {
  for (float degrees = -180.f; degrees <= 180.f; degrees += 7.5f) {
    const float a = glm::radians(degrees);
    // Length 3 on purpose: look_rotation has to cope with a heading that isn't normalised.
    const Vec3 heading{3.f * std::sin(a), 0.f, 3.f * std::cos(a)};
    const Vec3 f = glm::normalize(heading), r = glm::normalize(glm::cross(kUp, f));
    const Quat expected = glm::normalize(glm::quat_cast(glm::mat3(r, glm::cross(f, r), f)));
    const Quat q = look_rotation(heading);
    // Signs are compared because q and -q turn vectors alike, so the kForward check below couldn't
    // tell them apart.
    EXPECT_NEAR(q.w, expected.w, 1e-5f) << degrees;
    EXPECT_NEAR(q.y, expected.y, 1e-5f) << degrees;
    EXPECT_NEAR(q.x, 0.f, 1e-6f);
    EXPECT_NEAR(q.z, 0.f, 1e-6f);
    expect_near(q * kForward, f);
  }
}

TEST(TransformTest, EulerAnglesRoundTripInUnityOrder) {
  for (Vec3 e : {Vec3{10, 20, 30}, Vec3{350, 90.5f, 0}, Vec3{0, 270, 45}}) {
    Vec3 back = euler_from_quat(quat_from_euler(e));
    // One rotation can have several Euler triples, so the rotations are compared and not the
    // angles.
    float err = angle_between(quat_from_euler(back), quat_from_euler(e));
    EXPECT_LT(err, 0.05f) << e.x << "," << e.y << "," << e.z;
  }
  // Pitch positive noses down, roll positive lifts the right wing.
  expect_near(quat_from_euler({90, 0, 0}) * kForward, {0, -1, 0});
  expect_near(quat_from_euler({0, 0, 90}) * kRight, {0, 1, 0});
}

TEST(TransformTest, SlerpAndRotateTowards) {
  Quat a = kIdentity, b = quat_from_euler({0, 90, 0});
  EXPECT_NEAR(angle_between(slerp(a, b, 0.5f), quat_from_euler({0, 45, 0})), 0.f, 0.05f);
  EXPECT_NEAR(angle_between(rotate_towards(a, b, 30.f), quat_from_euler({0, 30, 0})), 0.f, 0.05f);
  // A step of 200 exceeds the 90 between a and b, so it must stop at b.
  EXPECT_NEAR(angle_between(rotate_towards(a, b, 200.f), b), 0.f, 0.05f);
}

TEST(TransformTest, VersionGrowsOnWrites) {
  World w;
  Transform& t = w.create_object("o").transform();
  auto v = t.version();
  t.set_position({1, 0, 0});
  EXPECT_GT(t.version(), v);
}

TEST(LogTest, CapturingSinkSeesLevelsInOrder) {
  Log log;
  auto sink = std::make_shared<CapturingSink>();
  log.add_sink(sink);
  log.info("Pause TimeScale Called");
  log.error("The ad failed to be shown.");
  // Fatal on a wrong count, since lines()[1] is read next.
  ASSERT_EQ(sink->lines().size(), 2u);
  EXPECT_EQ(sink->lines()[1].level, LogLevel::Error);
  EXPECT_TRUE(sink->contains("TimeScale"));
  log.remove_sink(sink);
  log.warning("unseen");
  EXPECT_EQ(sink->lines().size(), 2u);
}

}  // namespace
}  // namespace skycar
