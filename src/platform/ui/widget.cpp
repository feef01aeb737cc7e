/*
 * Keeps the world's canvas list in step with canvas lifetimes, and resolves rects by recursing up
 * the parents until a canvas or the top supplies the reference screen.
 */
#include "platform/ui/widget.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

namespace skycar::ui {

void Canvas::awake() {
  world().ensure<CanvasList>().canvases.push_back(this);
}

void Canvas::on_destroy() {
  if (auto* list = world().find_service<CanvasList>()) std::erase(list->canvases, this);
}

ScreenRect layout_rect(const GameObject& object) {
  if (object.get_component<Canvas>()) return kReferenceScreen;
  ScreenRect parent = object.parent() ? layout_rect(*object.parent()) : kReferenceScreen;
  if (const auto* w = object.get_component<Widget>()) return w->rect.resolve(parent);
  return parent;
}

ScreenRect Widget::screen_rect() const {
  const GameObject& o = game_object();
  // Starts from the parent, so a second widget on the object is not resolved inside the first.
  ScreenRect parent = o.parent() ? layout_rect(*o.parent()) : kReferenceScreen;
  return rect.resolve(parent);
}

}  // namespace skycar::ui
