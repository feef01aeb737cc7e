#pragma once

#include <vector>

#include "platform/ui/rect.hpp"

namespace skycar {
class GameObject;
class World;
}  // namespace skycar

namespace skycar::ui {

class Widget;

struct WidgetDraw {
  Widget* widget = nullptr;
  ScreenRect rect;  // reference pixels
};

// Every visible widget under the active canvases, back to front: canvases by sort order, each
// canvas depth first, siblings by z_order (stable), the widgets of one object in the order
// they were added. This is the walk the renderer draws and hit-tests in. Touch-only controls
// put out of view (TouchControlsView) are left out with everything under them.
std::vector<WidgetDraw> layout_widgets(const World& world);

class Canvas;

// The same walk into lists it keeps, for what lays the screen out every frame: once they have
// grown, a layout allocates nothing. The answer stays valid until the next run.
class WidgetLayout {
 public:
  const std::vector<WidgetDraw>& run(const World& world);

 private:
  std::vector<const Canvas*> roots_;
  std::vector<const GameObject*> order_;
  std::vector<WidgetDraw> widgets_;
};

}  // namespace skycar::ui
