/*
 * Checks when key presses become visible to components. Presses and releases made between frames
 * take effect at the next world step, and the down and up edges then last for that one frame. The
 * fixture steps the world and sums up key R as a short string, so a test reads as a sequence of
 * frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.hpp"
#include "platform/input/install_input.hpp"
#include "platform/input/keyboard.hpp"

namespace skycar::input {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// What a component reading R each frame sees: d = went down, h = held, u = went up.
std::string frame_state(const Keyboard& k, std::string_view key) {
  std::string s;
  if (k.get_key_down(key)) s += 'd';
  if (k.get_key(key)) s += 'h';
  if (k.get_key_up(key)) s += 'u';
  // A dash stands for a frame in which none of the three queries is true.
  return s.empty() ? "-" : s;
}

struct KeyboardTest : ::testing::Test {
  World w;
  // Must stay below the world, since members are initialised in order and this reference comes
  // from installing input into it.
  Keyboard& keys = install_input(w).keyboard;

  std::string step() {
    w.step(kFrame);
    return frame_state(keys, "R");
  }
};

TEST_F(KeyboardTest, EdgesLastExactlyOneFrame) {
  EXPECT_EQ(step(), "-");
  keys.press("R");
  EXPECT_EQ(frame_state(keys, "R"), "-");  // not before the next frame starts
  EXPECT_EQ(step(), "dh");
  EXPECT_EQ(step(), "h");
  keys.release("R");
  EXPECT_EQ(step(), "u");
  EXPECT_EQ(step(), "-");
}

TEST_F(KeyboardTest, TapIsHeldForOneFrame) {
  keys.tap("R");
  // Unlike a press and release made by hand, a tap keeps the key held for its first frame and lets
  // go in the second.
  EXPECT_EQ(step(), "dh");
  EXPECT_EQ(step(), "u");
  EXPECT_EQ(step(), "-");
}

TEST_F(KeyboardTest, PressAndReleaseBetweenTwoFramesShowBothEdges) {
  keys.press("R");
  keys.release("R");
  // Both edges show, but there is no 'h', because the key is already up when the frame starts.
  EXPECT_EQ(step(), "du");
  EXPECT_EQ(step(), "-");
}

TEST_F(KeyboardTest, RepeatedPressIsNoNewEdge) {
  keys.press("R");
  step();
  keys.press("R");
  // A second press of a held key gives 'h' and not 'dh', so key repeat does not trigger an action
  // again.
  EXPECT_EQ(step(), "h");
}

TEST_F(KeyboardTest, NamesIgnoreCaseAndUnknownNamesAreRefused) {
  EXPECT_TRUE(keys.press("escape"));
  EXPECT_TRUE(keys.press("leftshift"));
  EXPECT_TRUE(keys.press("f12"));
  EXPECT_FALSE(keys.press("Banana"));
  EXPECT_FALSE(keys.press("F13"));
  w.step(kFrame);
  EXPECT_TRUE(keys.get_key_down("Escape"));
  EXPECT_TRUE(keys.get_key("LeftShift"));
  EXPECT_TRUE(keys.get_key("F12"));
  EXPECT_EQ(canonical_key_name("r"), "R");
  EXPECT_EQ(canonical_key_name("backquote"), "BackQuote");
}

TEST_F(KeyboardTest, InstallingTwiceKeepsOneKeyboard) {
  // Compares addresses: the second install must hand back the same keyboard, or references taken
  // earlier would stop seeing input.
  EXPECT_EQ(&install_input(w).keyboard, &keys);
}

}  // namespace
}  // namespace skycar::input
