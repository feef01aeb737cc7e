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
  std::vector<WidgetDraw> out;
};

void walk(const GameObject& o, const ScreenRect& parent, Walk& w) {
  if (!o.active_in_hierarchy() || o.pending_destroy()) return;
  if (w.touch_only_hidden && o.get_component<TouchOnly>()) return;
  ScreenRect own = parent;
  if (o.get_component<Canvas>()) {
    own = kReferenceScreen;
  } else if (const auto* first = o.get_component<Widget>()) {
    own = first->rect.resolve(parent);
  }
  for (Widget* widget : o.get_components<Widget>())
    if (widget->visible()) w.out.push_back({widget, widget->rect.resolve(parent)});

  std::vector<const GameObject*> children(o.children().begin(), o.children().end());
  std::stable_sort(children.begin(), children.end(),
                   [](const GameObject* a, const GameObject* b) { return z_of(*a) < z_of(*b); });
  for (const GameObject* c : children) walk(*c, own, w);
}

}  // namespace

std::vector<WidgetDraw> layout_widgets(const World& world) {
  std::vector<const Canvas*> roots;
  if (const auto* list = world.find_service<CanvasList>()) {
    for (const Canvas* c : list->canvases) {
      const GameObject& o = c->game_object();
      if (o.pending_destroy() || !c->is_active_and_enabled() || inside_canvas(o)) continue;
      // The object's first canvas stands for it, as when objects were searched.
      if (o.get_component<Canvas>() == c) roots.push_back(c);
    }
  }
  // By sort order, then in the order the objects were made.
  std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sort_order != b->sort_order) return a->sort_order < b->sort_order;
    return a->game_object().creation_order() < b->game_object().creation_order();
  });
  Walk w{TouchControlsView::hidden(world), {}};
  for (const Canvas* c : roots) walk(c->game_object(), kReferenceScreen, w);
  return std::move(w.out);
}

}  // namespace skycar::ui
