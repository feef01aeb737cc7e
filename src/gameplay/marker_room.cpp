/*
 * Finds a place for a screen marker that covers no other part of the HUD. hud_obstacles collects
 * the boxes of the laid-out widgets and the minimap in canvas pixels; MarkerRoom then tests a
 * marker's box against them and walks along a line until it fits. The obstacle list is a snapshot,
 * so it has to be gathered again whenever the HUD may have changed.
 */
#include "gameplay/marker_room.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/image.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_layout.hpp"
#include "platform/world/camera.hpp"
#include "platform/world/minimap.hpp"

namespace skycar {

namespace {

constexpr float kStepPixels = 8.f;
constexpr float kLargestShare = 1.f / 3.f;
constexpr float kFaint = 0.05f;

bool overlaps(const ui::ScreenRect& a, const ui::ScreenRect& b) {
  // The comparisons are strict, so boxes that only touch do not overlap: one ending at x = 100
  // leaves room for one starting there.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

ui::ScreenRect box_at(Vec2 centre, Vec2 size) {
  return {centre.x - size.x / 2.f, centre.y - size.y / 2.f, size.x, size.y};
}

bool under_any(const GameObject& o, std::span<const GameObject* const> roots) {
  // The climb starts at the object itself, so naming a panel in the roots also covers everything
  // below it. A null root matches nothing.
  for (const GameObject* p = &o; p; p = p->parent())
    if (std::find(roots.begin(), roots.end(), p) != roots.end()) return true;
  return false;
}

// Invisible widgets (clear layout panels, empty labels) hold nothing to cover.
bool shows_something(const ui::Widget& w) {
  if (auto* panel = dynamic_cast<const ui::Panel*>(&w)) return panel->background.a > kFaint;
  if (auto* image = dynamic_cast<const ui::Image*>(&w)) return image->color.a > kFaint;
  if (auto* text = dynamic_cast<const ui::Text*>(&w)) return !text->text().empty();
  return true;
}

void add_minimaps(World& world, std::vector<ui::ScreenRect>& out) {
  each_live_camera(world, [&out](const Camera& camera) {
    if (!camera.is_overlay() || camera.viewport.full_screen()) return;
    const auto* map = camera.game_object().get_component<MinimapOverlay>();
    // An overlay camera without a MinimapOverlay still counts as an obstacle; one with it counts
    // only while the map is shown and enabled.
    if (map && !(map->is_shown && map->is_active_and_enabled())) return;
    const ViewportRect& v = camera.viewport;
    out.push_back({v.x * ui::kReferenceWidth, v.y * ui::kReferenceHeight,
                   v.width * ui::kReferenceWidth, v.height * ui::kReferenceHeight});
  });
}

}  // namespace

bool MarkerRoom::fits(Vec2 centre, Vec2 size) const {
  ui::ScreenRect box = box_at(centre, size);
  return std::none_of(obstacles.begin(), obstacles.end(),
                      [&](const ui::ScreenRect& o) { return overlaps(box, o); });
}

Vec2 MarkerRoom::clear_spot(Vec2 wanted, Vec2 towards, Vec2 size) const {
  Vec2 half = size * 0.5f;
  Vec2 lo{frame.x + half.x, frame.y + half.y};
  // A box larger than the frame would put hi below lo, which glm::clamp does not allow; the max
  // pins such a box to the frame's top left corner.
  Vec2 hi{std::max(lo.x, frame.x + frame.w - half.x), std::max(lo.y, frame.y + frame.h - half.y)};
  auto inside = [&](Vec2 p) { return glm::clamp(p, lo, hi); };
  float length = glm::length(towards - wanted);
  // Rounding up keeps the tries at most 8 pixels apart: 100 pixels give 13 steps of about 7.7. At
  // least one step avoids dividing by zero when both points are the same.
  int steps = std::max(1, static_cast<int>(std::ceil(length / kStepPixels)));
  for (int i = 0; i <= steps; ++i) {
    Vec2 p = inside(wanted + (towards - wanted) * (static_cast<float>(i) / steps));
    if (fits(p, size)) return p;
  }
  return inside(towards);
}

std::vector<ui::ScreenRect> hud_obstacles(World& world, std::span<const GameObject* const> skip) {
  ui::WidgetLayout layout;
  std::vector<ui::ScreenRect> out;
  hud_obstacles(world, skip, layout, out);
  return out;
}

void hud_obstacles(World& world, std::span<const GameObject* const> skip, ui::WidgetLayout& layout,
                   std::vector<ui::ScreenRect>& out) {
  out.clear();
  const float largest = ui::kReferenceWidth * ui::kReferenceHeight * kLargestShare;
  for (const ui::WidgetDraw& d : layout.run(world)) {
    if (d.rect.w * d.rect.h >= largest || !shows_something(*d.widget)) continue;
    if (under_any(d.widget->game_object(), skip)) continue;
    out.push_back(d.rect);
  }
  add_minimaps(world, out);
}

}  // namespace skycar
