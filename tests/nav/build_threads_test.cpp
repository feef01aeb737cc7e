#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/nav/nav_mesh_builder.hpp"

namespace skycar::nav {
namespace {

// The thread count the build would use on its own, and the one a test forces through the
// environment: a usable count wins (at most one thread a tile), anything else is ignored.
TEST(NavBuildThreads, TheEnvironmentForcesAUsableCountAndNothingElse) {
  unsetenv(kBuildThreadsVariable);
  const int machine = build_thread_count(500);
  struct Case {
    const char* value;
    int tiles;
    std::optional<int> expected;  // empty: the machine's count
  };
  const Case cases[] = {
      {"1", 500, 1},   {"8", 500, 8},    {"8", 3, 3},     {"12", 500, 8}, {"0", 500, {}},
      {"-2", 500, {}}, {"two", 500, {}}, {"3x", 500, {}}, {"", 500, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    setenv(kBuildThreadsVariable, c.value, 1);
    EXPECT_EQ(build_thread_count(c.tiles), c.expected.value_or(machine));
  }
  unsetenv(kBuildThreadsVariable);
  EXPECT_EQ(build_thread_count(1), 1);  // a small mesh is built on the calling thread
}

}  // namespace
}  // namespace skycar::nav
