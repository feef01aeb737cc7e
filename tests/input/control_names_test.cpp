/*
 * Checks how control names become text for the player: first the label of a single control, then
 * whole sentences whose {action} marks are filled from the key bindings. The filled name depends
 * on the action's current first control, the device in use and a translation passed in by the
 * caller. The second test changes the bindings and the device as it goes, so its expectations hold
 * only in the order written.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "platform/input/control_names.hpp"
#include "platform/input/key_bindings.hpp"

namespace skycar::input {
namespace {

using Device = KeyBindings::Device;

TEST(ControlNames, LabelsReadAsPlayersSayThem) {
  struct Case {
    const char* control;
    const char* label;
  } cases[] = {{"T", "T"},
               {"F12", "F12"},
               {"Up", "Up Arrow"},
               {"Return", "Enter"},
               {"LeftShift", "Left Shift"},
               {"RightCtrl", "Right Ctrl"},
               {"DPadUp", "D-Pad Up"},
               {"LeftStickLeft", "Left Stick Left"},
               {"RightTrigger", "Right Trigger"},
               {"A", "A"}};
  for (const Case& c : cases) EXPECT_EQ(control_label(c.control), c.label) << c.control;
}

// Stands in for a translation whose effect is easy to see. The cast to unsigned char is needed
// because toupper is undefined for negative values other than EOF.
std::string upper_case(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

TEST(ControlNames, WordingNamesTheControlsAsBoundOnTheDeviceInUse) {
  KeyBindings b;
  b.add_action("transform", {"T"}, {"Y"});
  // With two keys on the action, the text names only the first: Up Arrow, not W.
  b.add_action("up", {"Up", "W"}, {"DPadUp"});
  b.add_action("keys_only", {"F"}, {});
  b.add_action("unbound", {}, {});
  auto identity = [](std::string_view t) { return std::string(t); };

  EXPECT_EQ(fill_controls("Press {transform}, then hold {up}.", b, identity),
            "Press [T], then hold [Up Arrow].");
  EXPECT_EQ(fill_controls("No controls here.", b, identity), "No controls here.");
  // bind returns the reason for a refusal, so an empty result means that G was accepted. It
  // replaces T in the texts that follow.
  ASSERT_FALSE(b.bind("transform", Device::Keys, "G"));
  EXPECT_EQ(fill_controls("Press {transform}!", b, identity), "Press [G]!");
  // The names go through the translation, the brackets do not.
  EXPECT_EQ(fill_controls("Hold {up}", b, upper_case), "Hold [UP ARROW]");
  // A single letter is no word: it is not translated.
  EXPECT_EQ(fill_controls("Press {transform}", b, [](std::string_view) { return "?"; }),
            "Press [G]");

  b.set_in_use(Device::Pad);
  EXPECT_EQ(fill_controls("Press {transform}, then hold {up}.", b, identity),
            "Press [Y], then hold [D-Pad Up].");
  // A control the pad lacks is named from the keyboard.
  EXPECT_EQ(fill_controls("Hold {keys_only}", b, identity), "Hold [F]");

  // An action without controls, or one that does not exist, voids the whole text instead of
  // leaving a gap in it. An unclosed brace is no mark and stays as written.
  EXPECT_EQ(fill_controls("Hold {unbound}", b, identity), std::nullopt);
  EXPECT_EQ(fill_controls("Hold {nothing}", b, identity), std::nullopt);
  EXPECT_EQ(fill_controls("An open {brace", b, identity), "An open {brace");
}

}  // namespace
}  // namespace skycar::input
