#pragma once

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/math.hpp"

namespace skycar::testing {

// Every axis within `tolerance`; a failure shows both vectors.
inline void expect_near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, tolerance)))
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
      << expected.y << ", " << expected.z << ") within " << tolerance;
}

}  // namespace skycar::testing
