#include "platform/ui/text_fit.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skycar::ui {
namespace {

// Every character half as wide as the font is tall.
float monospace(std::string_view text, float size) {
  return float(text.size()) * size * 0.5f;
}

std::vector<std::string> wrapped(std::string_view text, float size, float width) {
  std::vector<std::string> out;
  for (std::string_view l : wrap_words(text, size, width, monospace)) out.emplace_back(l);
  return out;
}

TEST(TextFit, LinesBreakBetweenWordsAndNeverInsideOne) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"SOUND ON", 100.f, {"SOUND ON"}},
      {"SOUND ON", 60.f, {"SOUND", "ON"}},
      {"TARGETS", 40.f, {"TARGETS"}},  // too wide, yet whole
      {"SKYCAR\nWARS", 500.f, {"SKYCAR", "WARS"}},
      {"A  B", 10.f, {"A", "B"}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrapped(c.text, 20.f, c.width), c.lines) << c.text;
}

TEST(TextFit, TextShrinksUntilEveryWordAndLineFitsItsBox) {
  // "TARGETS" is 7 characters: at 20 px it needs 70 px; a 56 px box takes it at 16 px.
  EXPECT_FLOAT_EQ(fit_text("TARGETS", 20.f, 56.f, 30.f, monospace), 16.f);
  EXPECT_FLOAT_EQ(fit_text("GO", 20.f, 200.f, 30.f, monospace), 20.f);  // fits: unchanged
  // Two lines of 20 px do not fit 30 px of height: it shrinks until they do.
  float size = fit_text("SOUND ON", 20.f, 60.f, 30.f, monospace);
  EXPECT_LE(size * float(wrap_words("SOUND ON", size, 60.f, monospace).size()), 30.f * 1.05f);
  for (std::string_view l : wrap_words("SOUND ON", size, 60.f, monospace))
    EXPECT_LE(monospace(l, size), 60.f);
}

// However small the box, text keeps the least readable size: from below it grows to it, and
// shrinking to fit stops there (the words then wrap, or spill when one alone is too wide).
TEST(TextFit, TextNeverShrinksBelowTheSmallestReadableSize) {
  struct Case {
    const char* text;
    float size, width, height, smallest, expected;
  };
  const Case cases[] = {
      {"TARGETS", 20.f, 56.f, 30.f, 18.f, 18.f},   // the fit (16) is below the floor
      {"TARGETS", 20.f, 56.f, 30.f, 12.f, 16.f},   // the fit is above it
      {"TARGETS", 10.f, 200.f, 30.f, 12.f, 12.f},  // authored below the floor: grows to it
      {"SOUND ON", 20.f, 60.f, 10.f, 14.f, 14.f},  // two lines in a box far too low
      {"GO", 20.f, 200.f, 30.f, 12.f, 20.f},       // fits: unchanged
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(fit_text(c.text, c.size, c.width, c.height, monospace, c.smallest), c.expected)
        << c.text << " in " << c.width << "x" << c.height;
}

}  // namespace
}  // namespace skycar::ui
