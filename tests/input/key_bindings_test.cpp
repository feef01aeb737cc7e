/*
 * Checks the rules for rebinding controls: which requests are refused and why, where a new control
 * lands in an action's list, how the defaults come back, and how lists are turned into text and
 * back. The tests start from one sample set in which some controls are shared on purpose by two
 * actions, since sharing in the defaults is allowed while a new clash is not.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/input/key_bindings.hpp"

namespace skycar::input {
namespace {

using Device = KeyBindings::Device;

KeyBindings sample() {
  KeyBindings b;
  b.add_action("up", {"Up", "W"}, {"DPadUp"});
  b.add_action("missile", {"Space"}, {"A"});
  b.add_action("press", {"Return"}, {"A"});  // shares the pad's A with missile in the data
  b.add_action("pause", {"Escape"}, {"Start"});
  b.add_action("back", {"Escape"}, {"B"});
  return b;
}

struct BindCase {
  const char* action;
  Device device;
  const char* control;
  std::optional<std::string> refusal;
};

TEST(KeyBindings, BindsFreeControlsAndRefusesTakenOnes) {
  // Escape belongs to both pause and back in the sample; the refusal names Pause, which was added
  // first.
  const BindCase cases[] = {
      {"missile", Device::Keys, "M", std::nullopt},
      {"missile", Device::Keys, "W", "W is already used for Up"},
      {"up", Device::Pad, "B", "B is already used for Back"},
      {"press", Device::Pad, "A", std::nullopt},       // shared by the data's own defaults
      {"back", Device::Keys, "Escape", std::nullopt},  // already its own
      {"missile", Device::Keys, "Escape", "Escape is already used for Pause"},
      {"jump", Device::Keys, "J", "There is no action jump"},
  };
  for (const BindCase& c : cases) {
    // A fresh set for each case, so an accepted binding cannot cause a refusal in a later one.
    KeyBindings b = sample();
    auto before = b.revision();
    EXPECT_EQ(b.bind(c.action, c.device, c.control), c.refusal) << c.action << " " << c.control;
    // The revision must change exactly when the request is accepted, even if the action already
    // had that control.
    EXPECT_EQ(b.revision() != before, !c.refusal) << c.action << " " << c.control;
  }
}

TEST(KeyBindings, ANewKeyTakesTheFirstPlaceAndResetBringsTheDataBack) {
  KeyBindings b = sample();
  ASSERT_FALSE(b.bind("up", Device::Keys, "I"));
  EXPECT_EQ(b.find("up")->keys, (std::vector<std::string>{"I", "W"}));
  ASSERT_FALSE(b.bind("up", Device::Keys, "W"));  // a second key moves to the front
  EXPECT_EQ(b.find("up")->keys, (std::vector<std::string>{"W"}));
  // The freed key may now go to another action.
  EXPECT_FALSE(b.bind("missile", Device::Keys, "Up"));
  // Must undo both changes together: Up returns to its first owner and missile gets Space back.
  b.reset_to_defaults();
  EXPECT_EQ(b.find("up")->keys, (std::vector<std::string>{"Up", "W"}));
  EXPECT_EQ(b.find("missile")->keys, (std::vector<std::string>{"Space"}));
}

TEST(KeyBindings, ListsAreStoredAsText) {
  EXPECT_EQ(join_controls({"Left", "A"}), "Left, A");
  EXPECT_EQ(split_controls("Left, A"), (std::vector<std::string>{"Left", "A"}));
  // Blank entries between commas are dropped, so such text gives an empty list, not a list of
  // empty names.
  EXPECT_EQ(split_controls(" ,, "), (std::vector<std::string>{}));
}

}  // namespace
}  // namespace skycar::input
