/*
 * Finds or creates the world's one view state and applies the always-shown option to it.
 */
#include "platform/ui/touch_only.hpp"

#include "platform/core/world.hpp"

namespace skycar::ui {

TouchControlsView& TouchControlsView::of(World& world) {
  return world.ensure<TouchControlsView>();
}

bool TouchControlsView::hidden(const World& world) {
  const TouchControlsView* view = world.find_service<TouchControlsView>();
  return view && view->hidden();
}

void TouchControlsView::set_always_shown(bool always) {
  always_shown_ = always;
  // Switching the option off hides nothing until keys are next used.
  if (always) hidden_ = false;
}

}  // namespace skycar::ui
