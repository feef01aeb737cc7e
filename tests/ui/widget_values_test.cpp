/*
 * Checks that Slider and Image keep the numbers they are given inside their ranges, including
 * reversed ranges and NaN. Values go in through the setters, or for one slider test through the
 * class's method table, and are read back after clamping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/engine.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"

namespace skycar::ui {
namespace {

TEST(Slider, ValueStaysInsideTheRange) {
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // With whole numbers on, the result must be whole and in range: 0 in 0.5..2.4 gives 1. The range
  // 0.2..0.7 holds no whole number, so the minimum is expected. NaN also gives the minimum.
  const Case cases[] = {
      {0.f, 500.f, false, 320.f, 320.f}, {0.f, 500.f, false, -5.f, 0.f},
      {0.f, 500.f, false, 900.f, 500.f}, {0.f, 500.f, false, nan, 0.f},
      {0.f, 10.f, true, 2.6f, 3.f},      {0.5f, 2.4f, true, 2.4f, 2.f},
      {0.5f, 2.4f, true, 0.f, 1.f},      {0.2f, 0.7f, true, 0.5f, 0.2f},
      {10.f, 0.f, false, 4.f, 4.f},
  };
  World w;
  auto& s = w.create_object("playerHealthSlider").add_component<Slider>();
  // One slider serves all the cases, so a new minimum can pass the old maximum for a moment, as
  // when 10 follows 0.2..0.7.
  for (const Case& c : cases) {
    s.set_min_value(c.min);
    s.set_max_value(c.max);
    s.set_whole_numbers(c.whole);
    s.set_value(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
  }
}

TEST(Slider, NarrowingTheRangePullsTheValueIn) {
  World w;
  auto& s = w.create_object("s").add_component<Slider>();
  s.set_max_value(500.f);
  s.set_value(400.f);
  s.set_max_value(300.f);
  EXPECT_FLOAT_EQ(s.value(), 300.f);
  EXPECT_FLOAT_EQ(s.normalized_value(), 1.f);
  s.set_min_value(350.f);  // min above max: the value sits between them
  EXPECT_FLOAT_EQ(s.value(), 300.f);
}

TEST(Slider, ScriptsSetThroughTheMethodTable) {
  World w;
  auto& s = w.create_object("s").add_component<Slider>();
  s.set_max_value(500.f);
  // The text 620 is parsed and written by name, and still ends at the maximum of 500.
  s.class_info().find("value")->set(&s, parse_value("620"));
  EXPECT_FLOAT_EQ(s.value(), 500.f);
}

TEST(Image, FillAmountIsClamped) {
  World w;
  auto& img = w.create_object("parkingImage").add_component<Image>();
  for (auto [in, out] : {std::pair{0.25f, 0.25f},
                         {-1.f, 0.f},
                         {3.f, 1.f},
                         {std::numeric_limits<float>::quiet_NaN(), 0.f}}) {
    // NaN compares false with both bounds, so an ordinary pair of comparisons would let it
    // through.
    img.set_fill_amount(in);
    EXPECT_FLOAT_EQ(img.fill_amount(), out) << in;
  }
}

}  // namespace
}  // namespace skycar::ui
