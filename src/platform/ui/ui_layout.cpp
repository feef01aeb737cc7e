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
  std::vector<const GameObject*> children(kids.begin(), kids.end());
  std::stable_sort(children.begin(), children.end(), by_z);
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
