#include <malloc.h>

#include <cstddef>

#include "gameplay_scene_fixture.hpp"

namespace skycar::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapIsMeasurable = false;  // the sanitizer's allocator keeps freed blocks aside
#else
constexpr bool kHeapIsMeasurable = true;
#endif

std::size_t heap_in_use() {
  return mallinfo2().uordblks;
}

// A scene switch kills whole subtrees under a few roots; all of them must be swept out, or
// long play keeps every dead object, its components and its clips.
TEST_F(GameplaySceneTest, LoadingTheMainMenuAgainAndAgainHoldsNoDeadObjects) {
  auto load_menu = [&] {
    ASSERT_TRUE(load("MainMenu"));
    step();
    // The menu's downloads and log lines pile up in the test's own recorders, not the game.
    log->clear();
    http.forget_requests();
  };
  for (int i = 0; i < 20; ++i) load_menu();
  const std::size_t objects = world().objects().size();
  const std::size_t heap = heap_in_use();

  for (int i = 0; i < 380; ++i) load_menu();

  // Dead entries may wait for the next sweep, which runs once they are an eighth of the world.
  EXPECT_LE(world().objects().size(), objects + objects / 8 + 64);
  if (kHeapIsMeasurable) {
    EXPECT_LE(heap_in_use(), heap + heap / 10);
  }
}

}  // namespace
}  // namespace skycar::testing
