#include "platform/render/desktop/menu_focus.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/core/world.hpp"
#include "platform/input/hold_button.hpp"
#include "platform/render/desktop/play_pause.hpp"
#include "platform/render/desktop/ui_pointer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/ui_layout.hpp"

namespace skycar::desktop {

namespace {

Vec2 centre(const ui::ScreenRect& r) {
  return {r.x + r.w / 2.f, r.y + r.h / 2.f};
}

bool focusable(const ui::Widget& w) {
  if (auto* b = dynamic_cast<const ui::Button*>(&w)) return b->clickable();
  if (auto* s = dynamic_cast<const ui::Slider*>(&w)) return s->interactable;
  return false;
}

bool driving_control(const ui::Widget& w) {
  auto* h = dynamic_cast<const input::HoldButton*>(&w);
  return h && h->interactable;
}

// A panel one can see that lies over the whole canvas and hides everything under it.
bool covers_all(const ui::WidgetDraw& d) {
  auto* p = dynamic_cast<const ui::Panel*>(d.widget);
  return p && p->background.a > 0.f && d.rect.x <= 0.f && d.rect.y <= 0.f &&
         d.rect.x + d.rect.w >= ui::kReferenceWidth && d.rect.y + d.rect.h >= ui::kReferenceHeight;
}

const ui::ScreenRect* rect_of(const std::vector<ui::WidgetDraw>& widgets, const ui::Widget* w) {
  for (const ui::WidgetDraw& d : widgets)
    if (d.widget == w) return &d.rect;
  return nullptr;
}

// How far `to` lies from `from` in the direction: controls in line with `from` (overlapping it
// across the direction, as a row or a column) come first, the nearest of them; then the rest
// by distance, with sideways offset weighing double. Infinite when it does not lie that way.
float distance_towards(const ui::ScreenRect& from, const ui::ScreenRect& to, FocusMove direction) {
  Vec2 d = centre(to) - centre(from);
  bool vertical = direction == FocusMove::Up || direction == FocusMove::Down;
  float along = vertical ? d.y : d.x, across = vertical ? d.x : d.y;
  if (direction == FocusMove::Up || direction == FocusMove::Left) along = -along;
  if (along <= 1.f) return std::numeric_limits<float>::infinity();
  float lo = vertical ? std::max(from.x, to.x) : std::max(from.y, to.y);
  float hi =
      vertical ? std::min(from.x + from.w, to.x + to.w) : std::min(from.y + from.h, to.y + to.h);
  constexpr float kOutOfLine = 1e6f;
  return along + 2.f * std::abs(across) + (hi > lo ? 0.f : kOutOfLine);
}

// A tenth of the range a key press, at least one step of a whole-number slider.
void nudge(ui::Slider& s, FocusMove direction) {
  float step = (s.max_value() - s.min_value()) / 10.f;
  if (s.whole_numbers()) step = std::max(1.f, std::round(step));
  s.set_value(s.value() + (direction == FocusMove::Left ? -step : step));
}

// The focused control while it is on the menu, else the menu's first: a screen that opens
// while the focus shows starts on its first control.
ui::Widget* current(const MenuOnTop& top, const ui::Widget* focused) {
  if (top.controls.empty()) return nullptr;
  auto it = std::find(top.controls.begin(), top.controls.end(), focused);
  return it == top.controls.end() ? top.controls.front() : *it;
}

}  // namespace

ui::Button* MenuOnTop::button(std::string_view name) const {
  for (ui::Widget* w : controls)
    if (auto* b = dynamic_cast<ui::Button*>(w); b && b->game_object().name() == name) return b;
  return nullptr;
}

MenuOnTop menu_on_top(World& world) {
  MenuOnTop top;
  if (play_state(world) == PlayState::Running && !world.time().suspended()) return top;
  auto widgets = ui::layout_widgets(world);
  bool covered = false;
  for (const ui::WidgetDraw& d : widgets) {
    covered = covered || covers_all(d);
    bool reached = (focusable(*d.widget) || driving_control(*d.widget)) &&
                   widget_at(widgets, centre(d.rect)) == d.widget;
    if (!reached) continue;
    if (driving_control(*d.widget)) return MenuOnTop{};
    top.controls.push_back(d.widget);
  }
  if (!top.controls.empty()) {
    top.kind = MenuOnTop::Kind::Menu;
  } else if (covered) {
    top.kind = MenuOnTop::Kind::Blocked;
  }
  return top;
}

FocusMove MenuFocus::parse(std::string_view name) {
  if (name == "up") return FocusMove::Up;
  if (name == "down") return FocusMove::Down;
  if (name == "left") return FocusMove::Left;
  if (name == "right") return FocusMove::Right;
  throw std::invalid_argument("unknown menu direction '" + std::string(name) + "'");
}

void MenuFocus::focus_on(ui::Widget& control) {
  focused_ = &control;
  shown_ = true;
}

bool MenuFocus::move(World& world, FocusMove direction) {
  MenuOnTop top = menu_on_top(world);
  if (top.kind != MenuOnTop::Kind::Menu) return top.kind == MenuOnTop::Kind::Blocked;
  ui::Widget* from = current(top, focused_.get());
  if (!shown_) {
    // The first key shows the focus where a reader starts: the control drawn first.
    focused_ = top.controls.front();
    shown_ = true;
    return true;
  }
  focused_ = from;
  auto* slider = dynamic_cast<ui::Slider*>(from);
  if (slider && (direction == FocusMove::Left || direction == FocusMove::Right)) {
    nudge(*slider, direction);
    return true;
  }
  auto widgets = ui::layout_widgets(world);
  const ui::ScreenRect* at = rect_of(widgets, from);
  if (!at) return true;
  ui::Widget* best = nullptr;
  float best_distance = std::numeric_limits<float>::infinity();
  for (ui::Widget* c : top.controls) {
    const ui::ScreenRect* r = rect_of(widgets, c);
    float d = r ? distance_towards(*at, *r, direction) : std::numeric_limits<float>::infinity();
    if (d < best_distance) best_distance = d, best = c;
  }
  if (best) focused_ = best;
  return true;
}

bool MenuFocus::press(World& world) {
  MenuOnTop top = menu_on_top(world);
  if (top.kind != MenuOnTop::Kind::Menu) return top.kind == MenuOnTop::Kind::Blocked;
  ui::Widget* target = shown_ ? current(top, focused_.get()) : nullptr;
  // A dialogue with one button takes the key at once; elsewhere the first key shows the focus.
  if (!target && top.controls.size() == 1) target = top.controls.front();
  if (!target) return move(world, FocusMove::Down);
  auto* button = dynamic_cast<ui::Button*>(target);
  // The click may switch scenes: nothing of the old scene is touched after it.
  if (button) button->click();
  return true;
}

const ui::Widget* MenuFocus::shown(World& world) const {
  if (!shown_) return nullptr;
  MenuOnTop top = menu_on_top(world);
  return top.kind == MenuOnTop::Kind::Menu ? current(top, focused_.get()) : nullptr;
}

}  // namespace skycar::desktop
