#include "platform/ui/ui_layout.hpp"

#include <algorithm>
#include <utility>

#include "platform/core/world.hpp"
#include "platform/ui/touch_only.hpp"
#include "platform/ui/widget.hpp"

namespace skycar::ui {

namespace {

bool inside_canvas(const GameObject& o) {
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (p->get_component<Canvas>()) return true;
  return false;
}

int z_of(const GameObject& o) {
  const auto* w = o.get_component<Widget>();
  return w ? w->z_order : 0;
}

struct Walk {
  bool touch_only_hidden = false;
  std::vector<WidgetDraw>& out;
  std::vector<const GameObject*>& order;  // children put in z order, a stack down the walk
};

// Stable and allocation-free; the lists are short and mostly in order already.
template <class It, class Less>
void insertion_sort(It first, It last, Less less) {
  for (It i = first; i != last; ++i)
    for (It j = i; j != first && less(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
}

void walk(const GameObject& o, const ScreenRect& parent, Walk& w) {
  if (!o.active_in_hierarchy() || o.pending_destroy()) return;
  if (w.touch_only_hidden && o.get_component<TouchOnly>()) return;
  ScreenRect own = parent;
  if (o.get_component<Canvas>()) {
    own = kReferenceScreen;
  } else if (const auto* first = o.get_component<Widget>()) {
    own = first->rect.resolve(parent);
  }
  for (const auto& c : o.components())
    if (auto* widget = dynamic_cast<Widget*>(c.get());
        widget && !widget->pending_destroy() && widget->visible())
      w.out.push_back({widget, widget->rect.resolve(parent)});

  // Children are walked by z order, in the order they were added within one z; they mostly
  // come in that order already, and the HUD is laid out several times a frame.
  const auto by_z = [](const GameObject* a, const GameObject* b) { return z_of(*a) < z_of(*b); };
  const std::vector<GameObject*>& kids = o.children();
  if (std::is_sorted(kids.begin(), kids.end(), by_z)) {
    for (std::size_t i = 0; i < kids.size(); ++i) walk(*kids[i], own, w);
    return;
  }
  // Walked by index: the walk below pushes onto the same stack.
  const std::size_t first = w.order.size();
  w.order.insert(w.order.end(), kids.begin(), kids.end());
  insertion_sort(w.order.begin() + static_cast<std::ptrdiff_t>(first), w.order.end(), by_z);
  for (std::size_t i = first; i < first + kids.size(); ++i) walk(*w.order[i], own, w);
  w.order.resize(first);
}

}  // namespace

const std::vector<WidgetDraw>& WidgetLayout::run(const World& world) {
  roots_.clear();
  if (const auto* list = world.find_service<CanvasList>()) {
    for (const Canvas* c : list->canvases) {
      const GameObject& o = c->game_object();
      if (o.pending_destroy() || !c->is_active_and_enabled() || inside_canvas(o)) continue;
      // The object's first canvas stands for it, as when objects were searched.
      if (o.get_component<Canvas>() == c) roots_.push_back(c);
    }
  }
  // By sort order, then in the order the objects were made.
  std::sort(roots_.begin(), roots_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sort_order != b->sort_order) return a->sort_order < b->sort_order;
    return a->game_object().creation_order() < b->game_object().creation_order();
  });
  widgets_.clear();
  Walk w{TouchControlsView::hidden(world), widgets_, order_};
  for (const Canvas* c : roots_) walk(c->game_object(), kReferenceScreen, w);
  return widgets_;
}

std::vector<WidgetDraw> layout_widgets(const World& world) {
  WidgetLayout layout;
  return layout.run(world);
}

}  // namespace skycar::ui
