/*
 * Checks that a Rigidbody2D moves its object by its velocity on each fixed step, and that it
 * carries on from a position written by game code.
 */
#include <gtest/gtest.h>

#include "physics_fixture.hpp"

namespace skycar::testing {
namespace {

using Rigidbody2DTest = PhysicsTest;

TEST_F(Rigidbody2DTest, DriftsAtItsVelocityEachStep) {
  struct Case {
    float speed;
    int steps_to_minus_15;  // -1: never
  };
  // From 15 to -15 is 30 units: at 3 * 0.02 = 0.06 a step that takes 500 steps, and half as many
  // at twice the speed.
  for (const Case& c : {Case{-3.f, 500}, Case{-6.f, 250}, Case{0.f, -1}}) {
    GameObject& cloud = world.create_object("cloud");
    cloud.transform().set_position(Vec3(15.f, 3.f, 0.f));
    auto& rb = cloud.add_component<Rigidbody2D>();
    rb.set_velocity(Vec2(c.speed, 0.f));
    int left_at = -1;
    for (int i = 1; i <= 600 && left_at < 0; ++i) {
      steps(1);
      if (cloud.transform().local_position().x <= -15.f) left_at = i;
    }
    EXPECT_EQ(left_at, c.steps_to_minus_15) << c.speed;
    EXPECT_FLOAT_EQ(cloud.transform().position().y, 3.f);
    world.destroy(cloud);
    steps(1);
  }
}

TEST_F(Rigidbody2DTest, PicksUpPositionsWrittenByGameCode) {
  GameObject& cloud = world.create_object("cloud");
  auto& rb = cloud.add_component<Rigidbody2D>();
  rb.set_velocity(Vec2(1.f, 2.f));
  steps(10);
  cloud.transform().set_position(Vec3(100.f, 0.f, 7.f));
  steps(10);
  // Ten steps add 0.2 in x and 0.4 in y to the written position, and z stays as written.
  EXPECT_NEAR(cloud.transform().position().x, 100.2f, 1e-4f);
  EXPECT_NEAR(cloud.transform().position().y, 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(cloud.transform().position().z, 7.f);
}

}  // namespace
}  // namespace skycar::testing
