/*
 * Turns mouse presses, drags and releases into calls on the game's buttons, held buttons and
 * sliders. A press lays out the world afresh, finds the widget under the point and remembers it in
 * pressed_; later moves and the release act on that widget, not on whatever lies beneath by then.
 * Rects are looked up in a layout made in the same call, so they match the current scene. up() or
 * cancel() ends the press that down() began.
 */
#include "platform/render/desktop/ui_pointer.hpp"

#include <algorithm>

#include "platform/core/world.hpp"
#include "platform/input/hold_button.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/slider.hpp"

namespace skycar::desktop {

namespace {

// A slider's interactable flag is not looked at here, so a disabled slider still takes the press
// instead of passing it on.
bool takes_pointer(const ui::Widget& w) {
  return dynamic_cast<const ui::Button*>(&w) || dynamic_cast<const input::HoldButton*>(&w) ||
         dynamic_cast<const ui::Slider*>(&w);
}

// Whether the widget hides what lies under it from the pointer.
bool catches_pointer(const ui::Widget& w) {
  if (takes_pointer(w)) return true;
  if (auto* p = dynamic_cast<const ui::Panel*>(&w)) return p->background.a > 0.f;
  if (auto* i = dynamic_cast<const ui::Image*>(&w)) return i->color.a > 0.f;
  if (auto* r = dynamic_cast<const ui::RawImage*>(&w)) return r->color.a > 0.f;
  return false;  // text
}

const ui::WidgetDraw* drawn(const std::vector<ui::WidgetDraw>& widgets, const ui::Widget* w) {
  for (const ui::WidgetDraw& d : widgets)
    if (d.widget == w) return &d;
  return nullptr;
}

// The widget itself when it takes pointers, else the nearest one on an object above it whose
// drawn rect holds the point.
ui::Widget* taker(const std::vector<ui::WidgetDraw>& widgets, ui::Widget* hit, Vec2 p) {
  for (GameObject* o = &hit->game_object(); o; o = o->parent()) {
    for (ui::Widget* w : o->get_components<ui::Widget>()) {
      if (!takes_pointer(*w)) continue;
      const ui::WidgetDraw* d = drawn(widgets, w);
      if (d && d->rect.contains(p)) return w;
    }
  }
  return nullptr;
}

// Maps the pointer's x across the rect onto the value range, clamped at both ends: x 150 on a rect
// at 100 that is 200 wide gives t 0.25, which on a 0 to 10 slider asks for 2.5.
void drag_slider(ui::Slider& s, const ui::ScreenRect& rect, Vec2 p) {
  if (!s.interactable || rect.w <= 0.f) return;
  float t = std::clamp((p.x - rect.x) / rect.w, 0.f, 1.f);
  s.set_value(s.min_value() + t * (s.max_value() - s.min_value()));
}

}  // namespace

ui::Widget* widget_at(const std::vector<ui::WidgetDraw>& widgets, Vec2 p) {
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    if (!it->rect.contains(p) || !catches_pointer(*it->widget)) continue;
    // The first catcher from the top settles it, even when taker() finds nothing, so an opaque
    // panel shields the buttons under it.
    return taker(widgets, it->widget, p);
  }
  return nullptr;
}

void UiPointer::down(World& world, Vec2 p) {
  position_ = p;
  auto widgets = ui::layout_widgets(world);
  ui::Widget* w = widget_at(widgets, p);
  pressed_ = w;
  if (!w) return;
  if (auto* hold = dynamic_cast<input::HoldButton*>(w)) {
    hold->press();
  } else if (auto* slider = dynamic_cast<ui::Slider*>(w)) {
    // drawn() cannot be null here, as taker() only returns widgets it found in this same list.
    drag_slider(*slider, drawn(widgets, w)->rect, p);
  }
}

void UiPointer::move(World& world, Vec2 p) {
  position_ = p;
  auto* slider = dynamic_cast<ui::Slider*>(pressed_.get());
  if (!slider) return;
  auto widgets = ui::layout_widgets(world);
  if (const ui::WidgetDraw* d = drawn(widgets, slider)) drag_slider(*slider, d->rect, p);
}

void UiPointer::up(World& world, Vec2 p) {
  position_ = p;
  ui::Widget* was = pressed_.get();
  pressed_ = nullptr;
  if (!was) return;
  if (auto* hold = dynamic_cast<input::HoldButton*>(was)) {
    hold->release();  // wherever the finger is lifted
  } else if (auto* button = dynamic_cast<ui::Button*>(was)) {
    if (widget_at(ui::layout_widgets(world), p) == button) button->click();
  }
}

void UiPointer::cancel() {
  if (auto* hold = dynamic_cast<input::HoldButton*>(pressed_.get())) hold->release();
  pressed_ = nullptr;
}

}  // namespace skycar::desktop
