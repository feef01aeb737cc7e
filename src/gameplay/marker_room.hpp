#pragma once

#include <span>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/ui_layout.hpp"

namespace skycar {

// Where on the 1280x720 canvas a screen marker may sit: inside `frame` and clear of every box
// in `obstacles` (the HUD's buttons, boxes, hints, banner and minimap).
struct MarkerRoom {
  ui::ScreenRect frame = ui::kReferenceScreen;
  std::vector<ui::ScreenRect> obstacles;

  bool fits(Vec2 centre, Vec2 size) const;
  // The first centre on the way from `wanted` to `towards` where a box of `size` fits, each
  // point pulled inside the frame first; `towards`, pulled inside, when none on the way does.
  Vec2 clear_spot(Vec2 wanted, Vec2 towards, Vec2 size) const;
};

// The boxes drawn on the canvas now that a marker must not cover: every visible widget with
// something to show, except those under `skip` objects and those covering a third of the
// screen or more (layout groups, full-screen dimmers), and the shown minimap.
std::vector<ui::ScreenRect> hud_obstacles(World& world, std::span<const GameObject* const> skip);
// The same into `out` (emptied first), laid out with `layout`: what places a marker every
// frame keeps both, and allocates nothing once they have grown.
void hud_obstacles(World& world, std::span<const GameObject* const> skip, ui::WidgetLayout& layout,
                   std::vector<ui::ScreenRect>& out);

}  // namespace skycar
