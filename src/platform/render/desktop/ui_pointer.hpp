#pragma once

#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/ui_layout.hpp"

namespace skycar {
class World;
}
namespace skycar::ui {
class Widget;
}

namespace skycar::desktop {

// The widget a pointer at `p` (reference pixels) acts on: the top-most widget under it that
// catches pointers, passed up to the nearest button, held button or slider on it or above it
// in the tree (an icon on a button presses the button). Labels and see-through panels let the
// pointer through. Null when nothing takes it.
ui::Widget* widget_at(const std::vector<ui::WidgetDraw>& widgets, Vec2 p);

// The mouse on the game's widgets: buttons click when let go over the button they went down
// on, held buttons are held from press to release, interactable sliders follow a drag.
class UiPointer {
 public:
  // Positions in reference pixels (the 1280x720 canvas).
  void down(World& world, Vec2 p);
  void move(World& world, Vec2 p);
  void up(World& world, Vec2 p);
  // Lets go without clicking (the window lost focus).
  void cancel();

  Vec2 position() const { return position_; }
  // The widget the pointer went down on while it is still held, for the pressed look.
  const ui::Widget* pressed() const { return pressed_.get(); }

 private:
  Vec2 position_{-1.f, -1.f};
  Ref<ui::Widget> pressed_;
};

}  // namespace skycar::desktop
