/*
 * Finds the current objective, projects it through the main camera onto the reference canvas and
 * places a marker, label and minimap icon there. late_update drives it each frame: target picks
 * the goal, show toggles the objects and place_marker does the screen work. No target is kept
 * between frames, so a destroyed enemy drops out by itself.
 */
#include "gameplay/objective_marker.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "gameplay/game_win_conditions.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"
#include "platform/world/camera.hpp"

namespace skycar {

namespace {

constexpr std::string_view kTargetTags[] = {"FlyEnemy", "RoboEnemy"};
constexpr float kMarkerWidth = 140.f, kMarkerHeight = 44.f;

// Takes the first active match, trying the "Player" tag first, so an inactive form of the vehicle
// is passed over.
GameObject* player_vehicle(World& world) {
  for (std::string_view tag : {"Player", "FlyCar"})
    for (GameObject* o : world.find_all_with_tag(tag))
      if (o->active_in_hierarchy()) return o;
  return nullptr;
}

// An arrow in the direction of a canvas offset (y grows downward).
const char* arrow(Vec2 d) {
  // The longer axis decides and a tie goes to the vertical: (30, -30) gives "^^".
  if (std::abs(d.x) > std::abs(d.y)) return d.x > 0.f ? ">>" : "<<";
  return d.y > 0.f ? "vv" : "^^";
}

}  // namespace

// Moves the point into camera space, where z is the depth ahead, and divides by half the view's
// size at that depth, so -1 to 1 spans the screen. At 90 degrees tan_half is 1: a point 10 ahead
// and 5 up gives 0.5, which is canvas y 180.
ScreenPoint project_to_canvas(const Transform& camera, float field_of_view, Vec3 point) {
  Vec3 local = glm::inverse(camera.rotation()) * (point - camera.position());
  float tan_half = std::tan(glm::radians(field_of_view) * 0.5f);
  float aspect = ui::kReferenceWidth / ui::kReferenceHeight;
  Vec2 centre{ui::kReferenceWidth * 0.5f, ui::kReferenceHeight * 0.5f};
  // The margin keeps the divisions below away from zero depth.
  if (local.z > 0.1f) {
    Vec2 ndc{local.x / (local.z * tan_half * aspect), local.y / (local.z * tan_half)};
    Vec2 at{centre.x * (1.f + ndc.x), centre.y * (1.f - ndc.y)};
    return {at, std::abs(ndc.x) <= 1.f && std::abs(ndc.y) <= 1.f};
  }
  // Behind: straight out to the side it lies on, a little below the middle.
  Vec2 side{local.x >= 0.f ? 1.f : -1.f, 0.25f};
  // Off the canvas on purpose: a point behind to the right gives (1920, 540), which place_marker
  // pulls back to the edge.
  return {centre + side * Vec2{ui::kReferenceWidth, ui::kReferenceHeight}, false};
}

std::optional<Vec3> ObjectiveMarker::target() const {
  GameObject* vehicle = player_vehicle(world());
  if (!vehicle) return std::nullopt;
  Vec3 from = vehicle->transform().position();
  std::optional<Vec3> best;
  float best_distance = std::numeric_limits<float>::infinity();
  for (std::string_view tag : kTargetTags) {
    for (GameObject* enemy : world().find_all_with_tag(tag)) {
      if (!enemy->active_in_hierarchy() || enemy->pending_destroy()) continue;
      float d = glm::length(enemy->transform().position() - from);
      if (d < best_distance) best_distance = d, best = enemy->transform().position();
    }
  }
  if (best) return best;
  // Reached only without a live enemy, so an enemy takes precedence however near the zone is.
  if (GameWinConditions* zone = world().find_first<GameWinConditions>())
    return zone->transform().position();
  return std::nullopt;
}

void ObjectiveMarker::show(bool shown) {
  for (GameObject* o : {marker.get(), map_icon.get()})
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
  place_marker(vehicle->transform().position(), *goal);
}

void ObjectiveMarker::place_marker(Vec3 from, Vec3 goal) {
  Camera* camera = main_camera(world());
  auto* widget = marker ? marker->get_component<ui::Widget>() : nullptr;
  if (!camera || !widget) return;
  ScreenPoint p = project_to_canvas(camera->transform(), camera->field_of_view, goal + kUp * 3.f);
  Vec2 centre{ui::kReferenceWidth * 0.5f, ui::kReferenceHeight * 0.5f};
  Vec2 at = p.at;
  if (!p.in_view) {
    // Onto the inset edge of the screen, along the line from the centre towards the target.
    Vec2 d = at - centre;
    Vec2 room{centre.x - edge_inset, centre.y - edge_inset};
    // The smaller factor keeps both axes inside the inset, and the 1e-3 floor avoids dividing by
    // zero. For an offset of (1280, 180) and room of (570, 290) it is about 0.445, which puts the
    // marker near (1210, 440).
    float scale =
        std::min(room.x / std::max(std::abs(d.x), 1e-3f), room.y / std::max(std::abs(d.y), 1e-3f));
    at = centre + d * scale;
  }
  widget->rect = ui::UiRect::pixels(at.x - kMarkerWidth / 2.f, at.y - kMarkerHeight / 2.f,
                                    kMarkerWidth, kMarkerHeight);
  if (ui::Text* text = label.get()) {
    std::string distance = std::to_string(int(std::lround(glm::length(goal - from)))) + " m";
    text->set_text(p.in_view ? "vv " + distance : std::string(arrow(at - centre)) + " " + distance);
  }
}

}  // namespace skycar
