#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/packages/weapons/weapons.hpp"
#include "platform/physics/physics.hpp"
#include "platform/world/camera.hpp"
#include "state/game_objects_container.hpp"
#include "vehicle/flying_car_controller.hpp"
#include "vehicle/hero_weapon.hpp"

namespace skycar::test {

// A headless gameplay corner: physics, touch input, the registry with the flying-car camera,
// stepped at 60 frames a second with the log captured.
class VehicleFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  VehicleFixture() {
    world.log().add_sink(log);
    auto& registry =
        world.create_object("GameObjectsContainer").add_component<GameObjectsContainer>();
    GameObject& rig = world.create_object("flyingCarRunningCamera");
    camera = &world.create_object("camera", &rig).add_component<Camera>();
    camera->field_of_view = 50.f;
    registry.flyingCarRunningCamera = &rig;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }

  // A flying vehicle: body, flight model, and a weapon controller with a bullet launcher
  // (index 0) and a missile launcher (index 1).
  GameObject& flying_car(float missile_interval = 0.5f) {
    Template t{"flyingCarRunning", [missile_interval](GameObject& root) {
                 World& w = root.world();
                 root.set_tag("FlyCar");
                 root.add_component<BoxCollider>();
                 root.add_component<Rigidbody>();
                 root.add_component<FlightSystem>();
                 auto& gun = w.create_object("gun", &root).add_component<WeaponLauncher>();
                 gun.Projectile = bullet_template();
                 gun.FireInterval = 0.1f;
                 auto& pod = w.create_object("pod", &root).add_component<WeaponLauncher>();
                 pod.Projectile = missile_template();
                 pod.FireInterval = missile_interval;
                 root.add_component<WeaponController>();
               }};
    return world.instantiate(t, Vec3(0.f, 50.f, 0.f));
  }

  World world;
  PhysicsSystem& physics = install_physics(world);
  input::InputSystems input = input::install_input(world);
  Camera* camera = nullptr;
  std::shared_ptr<CapturingSink> log = std::make_shared<CapturingSink>();
};

}  // namespace skycar::test
