#pragma once

#include <string_view>

namespace skycar::render {

// Our name for a physical key given by its SDL scancode, or "" for keys the game never uses.
// Scancodes keep WASD in place on any keyboard layout.
std::string_view key_name_from_scancode(int scancode);

}  // namespace skycar::render
