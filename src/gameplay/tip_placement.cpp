/*
 * Each late update turns the candidate places into screen rectangles, gathers those the tips
 * should not cover, and picks a place by overlap tests. The required and optional boxes are tried
 * together first, then the required ones alone; if both tries fail, the tips stay where they are.
 * The chosen index is kept in `place` and is the first candidate of the next frame.
 */
#include "gameplay/tip_placement.hpp"

#include <algorithm>
#include <optional>

#include "gameplay/objective_marker.hpp"
#include "gameplay/player_vehicle.hpp"
#include "platform/ui/widget.hpp"
#include "platform/world/camera.hpp"

namespace skycar {

namespace {

bool overlap(const ui::ScreenRect& a, const ui::ScreenRect& b) {
  // The comparisons are strict, so rectangles that only share an edge do not overlap.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool clear(const ui::ScreenRect& place, const std::vector<ui::ScreenRect>& keep_clear) {
  return std::none_of(keep_clear.begin(), keep_clear.end(),
                      [&](const ui::ScreenRect& r) { return overlap(place, r); });
}

ui::ScreenRect grown(const ui::ScreenRect& r, float by) {
  // The size grows by twice the margin: x = 50, w = 100 with 16 gives x = 34, w = 132.
  return {r.x - by, r.y - by, r.w + 2.f * by, r.h + 2.f * by};
}

}  // namespace

std::optional<std::size_t> choose_place(const std::vector<ui::ScreenRect>& places,
                                        std::size_t current,
                                        const std::vector<ui::ScreenRect>& keep_clear) {
  // Trying the current place first keeps the tips from jumping back whenever an earlier place
  // becomes free.
  if (current < places.size() && clear(places[current], keep_clear)) return current;
  for (std::size_t i = 0; i < places.size(); ++i)
    if (clear(places[i], keep_clear)) return i;
  return std::nullopt;
}

void TipPlacement::add_shown(const std::vector<Ref<GameObject>>& boxes,
                             std::vector<ui::ScreenRect>& out) const {
  for (const Ref<GameObject>& box : boxes)
    if (const GameObject* o = box.get(); o && o->active_in_hierarchy())
      out.push_back(grown(ui::layout_rect(*o), margin));
}

// The shown boxes of `keep_visible`, and the vehicle and the target where they are in view.
void TipPlacement::list_must_stay_clear(std::vector<ui::ScreenRect>& out) {
  out.clear();
  add_shown(keep_visible, out);
  Camera* camera = main_camera(world());
  if (!camera) return;
  auto seen = [&](Vec3 point, Vec2 size) {
    ScreenPoint p = project_to_canvas(camera->transform(), camera->field_of_view, point);
    // The point becomes the rectangle's centre: (400, 300) with size 240 by 140 starts at (280,
    // 230).
    if (p.in_view) out.push_back({p.at.x - size.x / 2.f, p.at.y - size.y / 2.f, size.x, size.y});
  };
  if (const GameObject* vehicle = player_vehicle(world()))
    seen(vehicle->transform().position(), vehicle_size);
  if (std::optional<Vec3> goal = objective ? objective->target() : std::nullopt)
    seen(*goal, Vec2(target_size));
}

void TipPlacement::late_update() {
  if (places.empty()) return;
  // The room the shown tips take: the tallest of them.
  float height = 0.f;
  for (const Ref<GameObject>& tip : tips)
    if (const GameObject* o = tip.get(); o && o->active_self())
      if (const auto* w = o->get_component<ui::Widget>())
        height = std::max(height, w->rect.offset_max.y - w->rect.offset_min.y);
  resolved_.clear();
  for (const ui::UiRect& r : places) {
    resolved_.push_back(r.resolve(ui::kReferenceScreen));
    // With no shown tip to measure, the place keeps its own height.
    if (height > 0.f) resolved_.back().h = height;
  }
  // An index out of range is pulled back to a valid one; the empty check above keeps the upper
  // bound from being -1.
  auto now = static_cast<std::size_t>(std::clamp(place, 0, int(places.size()) - 1));
  list_must_stay_clear(must_);
  all_ = must_;
  // The optional boxes go into a copy, so `must_` is still unmixed for the second try.
  add_shown(visible_if_room, all_);
  std::optional<std::size_t> chosen = choose_place(resolved_, now, all_);
  if (!chosen) chosen = choose_place(resolved_, now, must_);
  place = static_cast<int>(chosen.value_or(now));
  for (const Ref<GameObject>& tip : tips) {
    auto* w = tip.get() ? tip->get_component<ui::Widget>() : nullptr;
    if (!w) continue;
    // A tip of fewer lines keeps its own height, from the place's top.
    float height = w->rect.offset_max.y - w->rect.offset_min.y;
    w->rect = places[std::size_t(place)];
    // The assignment above replaced the tip's whole rectangle, which is why its height was read
    // beforehand.
    w->rect.offset_max.y = w->rect.offset_min.y + height;
  }
}

void TipPlacement::reflect(Reflect<TipPlacement>& r) {
  r.field("place", &TipPlacement::place);
}

}  // namespace skycar
