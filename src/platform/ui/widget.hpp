#pragma once

#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/ui/rect.hpp"

namespace skycar::ui {

// Base of every drawable UI element. The widget's object is its node in the UI tree: the
// object's first widget gives the rect its children are laid out in. Widgets draw only while
// active and enabled; `z_order` orders siblings (higher on top).
class Widget : public Component {
 public:
  UiRect rect;
  int z_order = 0;
  float opacity = 1.f;  // a dimmed control keeps working, drawn at this share of its alpha

  bool visible() const { return is_active_and_enabled(); }
  // The rect in reference pixels, resolved through the widget ancestors up to the canvas.
  ScreenRect screen_rect() const;
};

// Ties a concrete widget class to its method table, as Behaviour does for components.
template <class T>
using WidgetBehaviour = Extends<T, Widget>;

// Marks the root of a screen overlay; its children are laid out on the whole reference
// canvas. Canvases draw in `sort_order` (higher on top), ties in creation order.
class Canvas : public Behaviour<Canvas> {
 public:
  static constexpr std::string_view kClassName = "Canvas";
  int sort_order = 0;

  void awake() override;
  void on_destroy() override;
};

// Every canvas from its awake to its end, so that laying out the screen does not search the
// whole scene each frame.
struct CanvasList {
  std::vector<Canvas*> canvases;
};

// The rect an object lays its children out in: its first widget's, or the whole screen for
// a canvas or an object outside any widget.
ScreenRect layout_rect(const GameObject& object);

}  // namespace skycar::ui
