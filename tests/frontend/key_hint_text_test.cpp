#include <gtest/gtest.h>

#include "common/key_hint_text.hpp"
#include "platform/input/key_bindings.hpp"

namespace skycar {
namespace {

// Marks what was put through the translation, so the test sees which pieces were.
std::string marked(std::string_view text) {
  return "<" + std::string(text) + ">";
}

TEST(KeyHints, ActionsInBracesBecomeTheirKeysAsBoundNow) {
  input::KeyBindings b;
  b.add_action("up", {"Up", "W"}, {"DPadUp"});
  b.add_action("reset_vehicle", {"Backspace"}, {}, "Reset vehicle");
  b.add_action("look", {}, {"RightStick"});
  struct Case {
    const char* authored;
    const char* shown;
  };
  for (Case c : {Case{"{up}: accelerate", "<Up Arrow>/W: accelerate"},
                 Case{"{reset_vehicle} or {up}", "<Backspace> or <Up Arrow>/W"},
                 Case{"no keys here", "no keys here"},
                 Case{"{jump_high}: jump", "<Jump high>: jump"},  // not an action: its name
                 Case{"{look}: look", "<Look>: look"},            // no key: its name
                 Case{"unclosed {up", "unclosed {up"}, Case{"} {up}", "} <Up Arrow>/W"}}) {
    EXPECT_EQ(fill_key_names(c.authored, &b, marked), c.shown) << c.authored;
  }
  b.bind("up", input::KeyBindings::Device::Keys, "I");
  EXPECT_EQ(fill_key_names("{up}", &b, marked), "I/W");
  EXPECT_EQ(fill_key_names("{up}", nullptr, marked), "<Up>");
}

}  // namespace
}  // namespace skycar
