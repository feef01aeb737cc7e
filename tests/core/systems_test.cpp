#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.hpp"

namespace skycar {
namespace {

struct Ticker : System {
  explicit Ticker(int* frames) : frames(frames) {}
  void begin_frame(World&) override { ++*frames; }
  int* frames;
};

struct Settings {
  int volume = 5;
};

// A second system of a type once replaced the first in the table while the frame still
// stepped the first: a use of freed memory every frame after.
TEST(Systems, ASecondOfTheSameTypeIsRefusedAndTheFirstKeepsRunning) {
  World w;
  int first = 0, second = 0;
  Ticker& ticker = w.add_system(std::make_unique<Ticker>(&first));
  EXPECT_THROW(w.add_system(std::make_unique<Ticker>(&second)), DuplicateService);
  EXPECT_THROW(w.own(std::make_shared<Ticker>(&second)), DuplicateService);
  w.step(1.0 / 60);
  w.step(1.0 / 60);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(w.find_service<Ticker>(), &ticker);
}

TEST(Systems, EnsureMakesOnceAndJoinsTheFrameOnlyForSystems) {
  World w;
  int frames = 0;
  Ticker& ticker = w.ensure<Ticker>(&frames);
  EXPECT_EQ(&w.ensure<Ticker>(nullptr), &ticker);  // the existing one; arguments unused
  Settings& settings = w.ensure<Settings>();
  settings.volume = 7;
  EXPECT_EQ(w.ensure<Settings>().volume, 7);
  w.step(1.0 / 60);
  EXPECT_EQ(frames, 1);

  Settings provided;
  World other;
  other.provide<Settings>(provided);
  EXPECT_EQ(&other.ensure<Settings>(), &provided);
}

}  // namespace
}  // namespace skycar
