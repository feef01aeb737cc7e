#include "gameplay/tip_placement.hpp"

#include <algorithm>
#include <optional>

#include "gameplay/objective_marker.hpp"
#include "platform/ui/widget.hpp"
#include "platform/world/camera.hpp"

namespace skycar {

namespace {

bool overlap(const ui::ScreenRect& a, const ui::ScreenRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool clear(const ui::ScreenRect& place, const std::vector<ui::ScreenRect>& keep_clear) {
  return std::none_of(keep_clear.begin(), keep_clear.end(),
                      [&](const ui::ScreenRect& r) { return overlap(place, r); });
}

ui::ScreenRect grown(const ui::ScreenRect& r, float by) {
  return {r.x - by, r.y - by, r.w + 2.f * by, r.h + 2.f * by};
}

}  // namespace

std::size_t choose_place(const std::vector<ui::ScreenRect>& places, std::size_t current,
                         const std::vector<ui::ScreenRect>& keep_clear) {
  if (current < places.size() && clear(places[current], keep_clear)) return current;
  for (std::size_t i = 0; i < places.size(); ++i)
    if (clear(places[i], keep_clear)) return i;
  return current;
}

// The marker's box (on the full-canvas HUD), and the target's point when it is in view.
std::vector<ui::ScreenRect> TipPlacement::keep_clear() {
  std::vector<ui::ScreenRect> out;
  ObjectiveMarker* m = marker.get();
  if (!m) return out;
  GameObject* box = m->marker.get();
  if (const auto* w =
          box && box->active_in_hierarchy() ? box->get_component<ui::Widget>() : nullptr)
    out.push_back(grown(w->rect.resolve(ui::kReferenceScreen), margin));
  Camera* camera = main_camera(world());
  std::optional<Vec3> goal = m->target();
  if (!camera || !goal) return out;
  ScreenPoint p = project_to_canvas(camera->transform(), camera->field_of_view, *goal);
  if (p.in_view)
    out.push_back(
        {p.at.x - target_size / 2.f, p.at.y - target_size / 2.f, target_size, target_size});
  return out;
}

void TipPlacement::late_update() {
  if (places.empty()) return;
  std::vector<ui::ScreenRect> resolved;
  for (const ui::UiRect& r : places) resolved.push_back(r.resolve(ui::kReferenceScreen));
  std::size_t now =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(place, 0)), places.size() - 1);
  now = choose_place(resolved, now, keep_clear());
  place = static_cast<int>(now);
  for (const Ref<GameObject>& tip : tips)
    if (auto* w = tip.get() ? tip->get_component<ui::Widget>() : nullptr) w->rect = places[now];
}

void TipPlacement::reflect(Reflect<TipPlacement>& r) {
  r.field("place", &TipPlacement::place);
}

}  // namespace skycar
