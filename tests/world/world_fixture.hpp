#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.hpp"
#include "platform/world/world_components.hpp"

namespace skycar::test {

// A world with audio installed, stepped at a fixed 60 frames a second, log captured.
class WorldFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  WorldFixture() : audio(install_audio(world)) { world.log().add_sink(log); }

  void run(double seconds) {
    int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }

  World world;
  AudioSystem& audio;
  std::shared_ptr<CapturingSink> log = std::make_shared<CapturingSink>();
};

inline void expect_near(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace skycar::test
