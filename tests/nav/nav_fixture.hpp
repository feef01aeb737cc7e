#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "nav_scene.hpp"
#include "platform/core/engine.hpp"
#include "platform/nav/navigation.hpp"

namespace skycar::test {

// A world with navigation installed, stepped at a fixed 60 frames a second, log captured.
class NavFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  NavFixture() : nav(install_navigation(world)) { world.log().add_sink(log); }

  NavMeshAgent& spawn(Vec3 position, const char* name = "Robot") {
    GameObject& o = world.create_object(name);
    o.transform().set_position(position);
    return o.add_component<NavMeshAgent>();
  }

  void run(double seconds) {
    int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  // Steps until the condition holds or the time runs out; true if it held.
  bool run_until(const std::function<bool()>& done, double max_seconds) {
    for (int i = 0; i < static_cast<int>(max_seconds * 60.0); ++i) {
      if (done()) return true;
      world.step(kFrame);
    }
    return done();
  }

  // Steps until the agent, having set off, is at rest again; true if it came to rest in time.
  bool walk(const NavMeshAgent& agent, double max_seconds = 30.0) {
    world.step(kFrame);
    return run_until([&] { return agent.velocity() == Vec3(0.f); }, max_seconds);
  }

  World world;
  NavMeshSystem& nav;
  std::shared_ptr<CapturingSink> log = std::make_shared<CapturingSink>();
};

inline float flat_distance(Vec3 a, Vec3 b) {
  return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace skycar::test
