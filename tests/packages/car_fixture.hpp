#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/packages/car/car.hpp"
#include "platform/physics/physics.hpp"
#include "platform/world/shape.hpp"

namespace skycar::test {

// A flat ground and one car on it, stepped one physics step (0.02 s) a frame.
class CarFixture : public ::testing::Test {
 protected:
  static constexpr double kStep = 0.02;

  World world;
  input::InputSystems input = input::install_input(world);
  PhysicsSystem& physics = install_physics(world);

  // Flat ground 1.1 km across, in 100 m tiles: ray hits on one huge box drift by centimetres.
  CarFixture() {
    for (int x = -5; x <= 5; ++x) {
      for (int z = -5; z <= 5; ++z) {
        GameObject& tile = world.create_object("ground");
        tile.transform().set_position({x * 100.f, -0.5f, z * 100.f});
        tile.add_component<BoxCollider>().set_size({100.f, 1.f, 100.f});
      }
    }
  }

  // Origin in the middle of the body; the suspension holds it near 0.88 m up.
  GameObject& make_car(Vec3 position = {0.f, 0.9f, 0.f}) {
    GameObject& car = world.create_object("car");
    car.set_tag("Player");
    car.transform().set_position(position);
    car.add_component<BoxCollider>().set_size({1.8f, 0.8f, 4.2f});
    car.add_component<ShapeRenderer>(Primitive::Box, Vec3(1.8f, 0.8f, 4.2f),
                                     Vec4(0.8f, 0.1f, 0.1f, 1.f));
    car.add_component<Rigidbody>().set_mass(1200.f);
    car.add_component<CarController>();
    return car;
  }

  void seconds(double s) {
    int n = static_cast<int>(std::lround(s / kStep));
    for (int i = 0; i < n; ++i) world.step(kStep);
  }

  static float heading(const GameObject& o) {  // degrees, 0 along +Z, 90 along +X
    Vec3 f = o.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
};

}  // namespace skycar::test
