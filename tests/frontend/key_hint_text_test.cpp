#include <gtest/gtest.h>

#include "common/key_hint_text.hpp"
#include "platform/input/key_bindings.hpp"

namespace skycar {
namespace {

TEST(KeyHints, ActionsInBracesBecomeTheirKeysAsBoundNow) {
  input::KeyBindings b;
  b.add_action("up", {"Up", "W"}, {"DPadUp"});
  b.add_action("reset_vehicle", {"Backspace"}, {}, "Reset vehicle");
  b.add_action("look", {}, {"RightStick"});
  struct Case {
    const char* authored;
    const char* shown;
  };
  for (Case c :
       {Case{"{up}: accelerate", "Up/W: accelerate"},
        Case{"{reset_vehicle} or {up}", "Backspace or Up/W"}, Case{"no keys here", "no keys here"},
        Case{"{jump_high}: jump", "Jump high: jump"},  // not an action: its name
        Case{"{look}: look", "Look: look"},            // no key: its name
        Case{"unclosed {up", "unclosed {up"}, Case{"{}", ""}, Case{"} {up}", "} Up/W"}}) {
    EXPECT_EQ(fill_key_names(c.authored, &b), c.shown) << c.authored;
  }
  b.bind("up", input::KeyBindings::Device::Keys, "I");
  EXPECT_EQ(fill_key_names("{up}", &b), "I/W");
  EXPECT_EQ(fill_key_names("{up}", nullptr), "Up");
}

}  // namespace
}  // namespace skycar
