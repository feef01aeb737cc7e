#pragma once

#include <string_view>

namespace skycar {
class World;
}

namespace skycar::input {

class HoldButton;

// The HoldButton on the named object (an active object wins over an inactive one of the
// same name), for the headless runner and tests.
HoldButton* find_hold_button(const World& world, std::string_view object_name);

}  // namespace skycar::input
