#pragma once

#include <string_view>

#include "platform/core/ref.hpp"

namespace skycar {
class World;
}
namespace skycar::ui {
class Button;
}

namespace skycar::desktop {

enum class FocusMove { Up, Down, Left, Right };

// A keyboard and gamepad focus over the buttons of the menu on top: the last panel drawn that
// holds a clickable button, or every clickable button when no panel holds one and no held
// (driving) control is on screen. Arrows move it to the nearest button that way; pressing
// clicks the focused button. It shows only once a menu key was used, so mouse players never
// see it.
class MenuFocus {
 public:
  // False when no menu is on top (a level is being played): the key is the game's.
  bool move(World& world, FocusMove direction);
  bool press(World& world);
  // The button to draw the focus on, if the focus is shown and still on the menu on top.
  const ui::Button* shown(const World& world) const;

  static FocusMove parse(std::string_view name);  // "up", "down", "left", "right"

 private:
  Ref<ui::Button> focused_;
  bool shown_ = false;
};

}  // namespace skycar::desktop
