/*
 * Steps a world holding a single component through three frames and expects one update in each, a
 * minimal check that the engine's frame loop runs at all.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"

namespace skycar {
namespace {

struct Counter : Behaviour<Counter> {
  static constexpr std::string_view kClassName = "Counter";
  int updates = 0;
  void update() override { ++updates; }
  static void reflect(Reflect<Counter>& r) { r.field("updates", &Counter::updates); }
};

TEST(Smoke, UpdatesRun) {
  World w;
  auto& o = w.create_object("a");
  auto& c = o.add_component<Counter>();
  for (int i = 0; i < 3; ++i) w.step(1.0 / 60);
  EXPECT_EQ(c.updates, 3);
}

}  // namespace
}  // namespace skycar
