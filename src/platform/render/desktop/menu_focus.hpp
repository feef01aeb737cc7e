#pragma once

#include <string_view>
#include <vector>

#include "platform/core/ref.hpp"

namespace skycar {
class World;
}
namespace skycar::ui {
class Button;
class Widget;
}  // namespace skycar::ui

namespace skycar::desktop {

enum class FocusMove { Up, Down, Left, Right };

// What the player's keys act on now.
struct MenuOnTop {
  enum class Kind {
    Play,     // a level is being driven: the keys are the game's
    Menu,     // the controls a pointer can reach, in draw order
    Blocked,  // a screen without controls covers everything (a loading overlay): keys wait
  };
  Kind kind = Kind::Play;
  std::vector<ui::Widget*> controls;  // clickable buttons and interactable sliders

  // The control of that object name, if it is one of the menu's buttons.
  ui::Button* button(std::string_view name) const;
};

// The controls of the menu on top: every clickable button and interactable slider that a
// pointer at its centre would reach, so what a dialogue's backdrop covers is left out.
MenuOnTop menu_on_top(World& world);

// A keyboard and gamepad focus over the controls of the menu on top. Arrows move it to the
// nearest control that way, Left and Right change a focused slider, pressing clicks the focused
// button. It shows once a key was pressed and hides when the mouse is used, so mouse players
// never see it; while it shows, a screen that opens has its first control focused. A menu key
// that finds it hidden only shows it.
class MenuFocus {
 public:
  // False when the key is the game's (a level is being played); true when the menu used it or
  // a blocking screen swallowed it.
  bool move(World& world, FocusMove direction);
  bool press(World& world);
  // The control to draw the focus on, if the focus is shown.
  const ui::Widget* shown(World& world) const;
  // The mouse was used: the focus hides until the next key.
  void hide() { shown_ = false; }
  // A key or pad button was pressed: the focus shows, on the first control of a new screen.
  void show() { shown_ = true; }
  // Shows the focus on that control.
  void focus_on(ui::Widget& control);

  static FocusMove parse(std::string_view name);  // "up", "down", "left", "right"

 private:
  Ref<ui::Widget> focused_;
  bool shown_ = false;
};

}  // namespace skycar::desktop
