#include "platform/render/desktop/menu_focus.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/input/hold_button.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/ui_layout.hpp"

namespace skycar::desktop {

namespace {

struct Choice {
  ui::Button* button;
  ui::ScreenRect rect;
  Vec2 centre() const { return {rect.x + rect.w / 2.f, rect.y + rect.h / 2.f}; }
};

bool inside(const GameObject& o, const GameObject& panel) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p == &panel) return true;
  return false;
}

// The buttons of the menu on top, in draw order.
std::vector<Choice> menu_on_top(const World& world) {
  auto widgets = ui::layout_widgets(world);
  std::vector<Choice> all;
  bool driving = false;
  for (const ui::WidgetDraw& d : widgets) {
    if (auto* b = dynamic_cast<ui::Button*>(d.widget); b && b->clickable())
      all.push_back({b, d.rect});
    if (auto* h = dynamic_cast<input::HoldButton*>(d.widget); h && h->interactable) driving = true;
  }
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    if (!dynamic_cast<ui::Panel*>(it->widget)) continue;
    const GameObject& panel = it->widget->game_object();
    std::vector<Choice> own;
    std::copy_if(all.begin(), all.end(), std::back_inserter(own),
                 [&](const Choice& c) { return inside(c.button->game_object(), panel); });
    if (!own.empty()) return own;
  }
  return driving ? std::vector<Choice>{} : all;
}

// How far `to` lies from `from` in the direction, with sideways offset weighing double;
// infinite when it does not lie that way at all.
float distance_towards(Vec2 from, Vec2 to, FocusMove direction) {
  Vec2 d = to - from;
  float along = 0.f, across = 0.f;
  switch (direction) {
    case FocusMove::Up:
      along = -d.y, across = d.x;
      break;
    case FocusMove::Down:
      along = d.y, across = d.x;
      break;
    case FocusMove::Left:
      along = -d.x, across = d.y;
      break;
    case FocusMove::Right:
      along = d.x, across = d.y;
      break;
  }
  if (along <= 1.f) return std::numeric_limits<float>::infinity();
  return along + 2.f * std::abs(across);
}

const Choice* find(const std::vector<Choice>& menu, const ui::Button* b) {
  auto it = std::find_if(menu.begin(), menu.end(), [b](const Choice& c) { return c.button == b; });
  return it == menu.end() ? nullptr : &*it;
}

}  // namespace

FocusMove MenuFocus::parse(std::string_view name) {
  if (name == "up") return FocusMove::Up;
  if (name == "down") return FocusMove::Down;
  if (name == "left") return FocusMove::Left;
  if (name == "right") return FocusMove::Right;
  throw std::invalid_argument("unknown menu direction '" + std::string(name) + "'");
}

bool MenuFocus::move(World& world, FocusMove direction) {
  auto menu = menu_on_top(world);
  if (menu.empty()) return false;
  const Choice* current = find(menu, focused_.get());
  if (!current || !shown_) {
    // The first key shows the focus where a reader starts: the button drawn first.
    focused_ = current ? current->button : menu.front().button;
    shown_ = true;
    return true;
  }
  const Choice* best = nullptr;
  float best_distance = std::numeric_limits<float>::infinity();
  for (const Choice& c : menu) {
    float d = distance_towards(current->centre(), c.centre(), direction);
    if (d < best_distance) best_distance = d, best = &c;
  }
  if (best) focused_ = best->button;
  return true;
}

bool MenuFocus::press(World& world) {
  auto menu = menu_on_top(world);
  const Choice* current = shown_ ? find(menu, focused_.get()) : nullptr;
  // A dialogue with one button takes the key at once; elsewhere the first key shows the focus.
  if (!current && menu.size() == 1) current = &menu.front();
  if (!current) return move(world, FocusMove::Down);
  // The click may switch scenes: nothing of the old scene is touched after it.
  return current->button->click();
}

const ui::Button* MenuFocus::shown(const World& world) const {
  if (!shown_) return nullptr;
  auto menu = menu_on_top(world);
  const Choice* current = find(menu, focused_.get());
  return current ? current->button : nullptr;
}

}  // namespace skycar::desktop
