/*
 * Joins GoogleTest's fixture to the shared world, so that a test class gets both from one base.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/world/world_components.hpp"
#include "support/expect_near.hpp"
#include "support/world_fixture.hpp"

namespace skycar::test {

using testing::expect_near;

// The shared world, with audio installed.
class WorldComponentsTest : public ::testing::Test, public testing::WorldFixture {
 protected:
  // WorldFixture is a base class, so its world exists before this initialiser uses it.
  WorldComponentsTest() : audio(install_audio(world())) {}

  AudioSystem& audio;
};

}  // namespace skycar::test
