/*
 * Guides the player to the current goal with a beacon, a minimap icon and a marker on the canvas.
 * Each frame late_update picks the goal, shows or hides the three parts and then moves them. For
 * the marker, the goal is projected to the canvas, a wanted spot is chosen beside it or on the
 * screen's edge, the spot is shifted clear of the HUD, and the sign is picked last because it
 * depends on where the marker ended up.
 */
#include "gameplay/objective_marker.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "gameplay/game_win_conditions.hpp"
#include "gameplay/marker_room.hpp"
#include "gameplay/player_vehicle.hpp"
#include "platform/ui/text.hpp"
#include "platform/world/camera.hpp"

namespace skycar {

namespace {

constexpr std::string_view kTargetTags[] = {"FlyEnemy", "RoboEnemy"};
constexpr Vec2 kMarkerSize{150.f, 44.f};
constexpr float kAboveTarget = 6.f;  // reference pixels between the marker and its target

Vec2 canvas_centre() {
  return {ui::kReferenceWidth * 0.5f, ui::kReferenceHeight * 0.5f};
}

ui::ScreenRect marker_box(const GameObject& marker) {
  auto* widget = marker.get_component<ui::Widget>();
  return widget ? widget->screen_rect() : ui::ScreenRect{};
}

// Just above a target in view, so the sign points down at it; under it when the HUD is in
// the way above and not below.
Vec2 beside_target(Vec2 target, const MarkerRoom& room) {
  // Half the height plus the margin is 22 + 6 = 28. For a target at y = 300 the upper box is
  // centred at 272 and ends at 294; the lower one is centred at 356, twice the gap away.
  float gap = kMarkerSize.y / 2.f + kAboveTarget;
  Vec2 above = target - Vec2{0.f, gap}, below = target + Vec2{0.f, 2.f * gap};
  return !room.fits(above, kMarkerSize) && room.fits(below, kMarkerSize) ? below : above;
}

// Onto the inset edge of the screen, along the line from the centre towards the target.
Vec2 on_edge(Vec2 target, float inset) {
  Vec2 centre = canvas_centre();
  Vec2 d = target - centre;
  Vec2 room{centre.x - inset, centre.y - inset};
  // The smaller ratio belongs to the edge the line meets first. With an inset of 70 there are 570
  // by 290 pixels from the centre, so an offset of (1140, 290) scales by 0.5 and lands on (1210,
  // 505). The lower bound of 0.001 avoids dividing by zero for a target straight above, below or
  // beside the centre.
  float scale =
      std::min(room.x / std::max(std::abs(d.x), 1e-3f), room.y / std::max(std::abs(d.y), 1e-3f));
  return centre + d * scale;
}

// A marker beside its target points at it with a triangle; one the HUD pushed away, or one
// on the edge, with an arrow along the way to the target.
std::string_view sign_for(const ScreenPoint& target, Vec2 wanted, Vec2 at) {
  // Out of view, the direction is taken from the screen's centre, the same line on_edge follows,
  // so a marker shifted by the HUD keeps its arrow.
  if (!target.in_view) return marker_sign(false, target.at - canvas_centre());
  if (glm::length(at - wanted) > 1.f) return marker_sign(false, target.at - at);
  return wanted.y < target.at.y ? marker_sign(true, {}) : "\u25B2";
}

}  // namespace

void ObjectiveMarker::reflect(Reflect<ObjectiveMarker>& r) {
  r.method("coversHud", &ObjectiveMarker::coversHud)
      .field("beacon_height", &ObjectiveMarker::beacon_height)
      .field("edge_inset", &ObjectiveMarker::edge_inset);
}

ScreenPoint project_to_canvas(const Transform& camera, float field_of_view, Vec3 point) {
  Vec3 local = glm::inverse(camera.rotation()) * (point - camera.position());
  float tan_half = std::tan(glm::radians(field_of_view) * 0.5f);
  float aspect = ui::kReferenceWidth / ui::kReferenceHeight;
  Vec2 centre = canvas_centre();
  if (local.z > 0.1f) {
    // Dividing by the depth and the half angle's tangent puts the screen's edges at -1 and 1. At
    // 90 degrees a point 10 up and 10 ahead gives 1, which the flipped y turns into the top row,
    // 0. The depth test above keeps the divisor away from zero.
    Vec2 ndc{local.x / (local.z * tan_half * aspect), local.y / (local.z * tan_half)};
    Vec2 at{centre.x * (1.f + ndc.x), centre.y * (1.f - ndc.y)};
    return {at, std::abs(ndc.x) <= 1.f && std::abs(ndc.y) <= 1.f};
  }
  // Behind: straight out to the side it lies on, a little below the middle.
  Vec2 side{local.x >= 0.f ? 1.f : -1.f, 0.25f};
  // This lies well off the canvas on purpose, for on_edge to pull back: a target behind on the
  // right gives (1920, 540), which an inset of 70 brings to about (1210, 440).
  return {centre + side * Vec2{ui::kReferenceWidth, ui::kReferenceHeight}, false};
}

std::string_view marker_sign(bool in_view, Vec2 towards) {
  if (in_view) return "\u25BC";
  // Eight sectors of 45 degrees, the first centred on the right; canvas y grows downward.
  static constexpr std::string_view kArrows[] = {"\u2192", "\u2198", "\u2193", "\u2199",
                                                 "\u2190", "\u2196", "\u2191", "\u2197"};
  float angle = std::atan2(towards.y, towards.x);
  // The angle runs from -pi to pi, so the sector runs from -4 to 4, and adding 8 before the
  // remainder makes it a valid index. Straight up is -2, which becomes 6; -4 and 4 both become 4,
  // the left arrow.
  int sector = static_cast<int>(std::lround(angle / (glm::pi<float>() / 4.f)));
  return kArrows[static_cast<std::size_t>((sector + 8) % 8)];
}

std::optional<Vec3> ObjectiveMarker::target() const {
  GameObject* vehicle = player_vehicle(world());
  if (!vehicle) return std::nullopt;
  Vec3 from = vehicle->transform().position();
  std::optional<Vec3> best;
  float best_distance = std::numeric_limits<float>::infinity();
  for (std::string_view tag : kTargetTags) {
    world().each_with_tag(tag, [&](GameObject* enemy) {
      float d = glm::length(enemy->transform().position() - from);
      // The best distance carries over from one tag to the next, so the nearest enemy of either
      // kind wins; at equal distances the first one found stays.
      if (d < best_distance) best_distance = d, best = enemy->transform().position();
      return true;
    });
  }
  if (best) return best;
  if (GameWinConditions* zone = world().find_first<GameWinConditions>())
    return zone->transform().position();
  return std::nullopt;
}

void ObjectiveMarker::list_not_obstacles(std::vector<const GameObject*>& out) const {
  // The marker is itself a widget on the canvas, so unless it is skipped it would be an obstacle
  // to its own placement. Empty references may go in, since under_any matches no null.
  out.assign(1, marker.get());
  for (const Ref<GameObject>& o : ignored) out.push_back(o.get());
}

bool ObjectiveMarker::coversHud() const {
  GameObject* shown = marker.get();
  if (!shown || !shown->active_in_hierarchy()) return false;
  // A local list and layout are used here because this method is const and must leave the buffers
  // kept for late_update alone.
  std::vector<const GameObject*> skip;
  list_not_obstacles(skip);
  MarkerRoom room{ui::kReferenceScreen, hud_obstacles(world(), skip)};
  ui::ScreenRect box = marker_box(*shown);
  return !room.fits({box.x + box.w / 2.f, box.y + box.h / 2.f}, {box.w, box.h});
}

void ObjectiveMarker::show(bool shown) {
  // This runs every frame, so set_active is called only on a change, and a part that is not set is
  // passed over.
  for (GameObject* o : {marker.get(), map_icon.get(), beacon.get()})
    if (o && o->active_self() != shown) o->set_active(shown);
}

void ObjectiveMarker::late_update() {
  GameObject* vehicle = player_vehicle(world());
  std::optional<Vec3> goal = target();
  if (!vehicle || !goal) {
    show(false);
    return;
  }
  show(true);
  if (GameObject* icon = map_icon.get())
    icon->transform().set_position(*goal + kUp * map_icon_height);
  turn_beacon(*goal);
  place_marker(vehicle->transform().position(), *goal);
}

void ObjectiveMarker::turn_beacon(Vec3 goal) {
  GameObject* shown = beacon.get();
  if (!shown) return;
  shown->transform().set_position(goal);
  // Real time: the beacon keeps turning behind the pause panel's frozen game.
  float turn = beacon_turn * world().time().unscaled_delta_time();
  // Multiplying on the right turns the beacon about its own up axis. At 90 degrees a second, a
  // frame of 1/60 s adds 1.5 degrees.
  shown->transform().set_rotation(shown->transform().rotation() *
                                  glm::angleAxis(glm::radians(turn), kUp));
}

void ObjectiveMarker::place_marker(Vec3 from, Vec3 goal) {
  Camera* camera = main_camera(world());
  auto* widget = marker ? marker->get_component<ui::Widget>() : nullptr;
  if (!camera || !widget) return;
  // The marker aims at the beacon's sign, beacon_height above the goal, while the distance in the
  // label is measured to the goal itself.
  ScreenPoint p =
      project_to_canvas(camera->transform(), camera->field_of_view, goal + kUp * beacon_height);
  ui::ScreenRect frame{frame_inset, frame_inset, ui::kReferenceWidth - 2.f * frame_inset,
                       ui::kReferenceHeight - 2.f * frame_inset};
  // The order matters: the skip list feeds the obstacle search, and both beside_target and
  // clear_spot read the obstacles found for this frame.
  list_not_obstacles(not_obstacles_);
  room_.frame = frame;
  hud_obstacles(world(), not_obstacles_, layout_, room_.obstacles);
  Vec2 wanted = p.in_view ? beside_target(p.at, room_) : on_edge(p.at, edge_inset);
  Vec2 at = room_.clear_spot(wanted, canvas_centre(), kMarkerSize);
  // The spot is a centre but the rectangle starts at its top left corner, so (640, 272) becomes
  // (565, 250).
  widget->rect = ui::UiRect::pixels(at.x - kMarkerSize.x / 2.f, at.y - kMarkerSize.y / 2.f,
                                    kMarkerSize.x, kMarkerSize.y);
  if (ui::Text* text = label.get()) {
    std::string distance = std::to_string(int(std::lround(glm::length(goal - from)))) + " m";
    text->set_text(std::string(sign_for(p, wanted, at)) + " " + distance);
  }
}

}  // namespace skycar
