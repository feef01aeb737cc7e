#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/marker_room.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/ui_layout.hpp"

namespace skycar {

namespace ui {
class Text;
}

// Points the player at the current objective: the nearest enemy still to be destroyed
// ("FlyEnemy", "RoboEnemy"), else the level's parking zone (its GameWinConditions). Each frame
// `beacon` (shapes drawn through walls) turns over the target, `marker` (a widget on the
// 1280x720 canvas) is put just above the target as the main camera sees it, or on the edge of
// the screen towards it when it is out of view, always clear of the rest of the HUD, and
// `label` shows a sign and the distance in metres; `map_icon` (drawn by the minimap only)
// hovers over the target. All are hidden while there is no target or no vehicle.
class ObjectiveMarker : public Behaviour<ObjectiveMarker> {
 public:
  static constexpr std::string_view kClassName = "ObjectiveMarker";
  static void reflect(Reflect<ObjectiveMarker>& r);

  Ref<GameObject> marker;
  Ref<ui::Text> label;
  Ref<GameObject> map_icon;
  Ref<GameObject> beacon;
  std::vector<Ref<GameObject>> ignored;  // HUD parts the marker may cover (the hit flash)
  float map_icon_height = 60.f;          // metres above the target, below the minimap's camera
  float beacon_height = 6.f;             // metres from the target up to the beacon's sign
  float beacon_turn = 90.f;              // degrees a second
  float edge_inset = 70.f;               // reference pixels kept free along the screen's edges
  float frame_inset = 8.f;               // the marker never comes nearer the edge than this

  // Where the current target stands, if there is one.
  std::optional<Vec3> target() const;
  // Whether the shown marker overlaps any other part of the HUD now (scripts check it never does).
  bool coversHud() const;

  void late_update() override;

 private:
  void show(bool shown);
  void place_marker(Vec3 from, Vec3 target);
  void turn_beacon(Vec3 target);
  void list_not_obstacles(std::vector<const GameObject*>& out) const;

  // Kept from frame to frame, so that placing the marker allocates nothing.
  ui::WidgetLayout layout_;
  std::vector<const GameObject*> not_obstacles_;
  MarkerRoom room_;
};

// Where a point appears on the 1280x720 canvas through a camera of that vertical field of
// view (degrees), and whether it is in view. Behind the camera: a point on the edge side the
// target lies towards.
struct ScreenPoint {
  Vec2 at;
  bool in_view;
};
ScreenPoint project_to_canvas(const Transform& camera, float field_of_view, Vec3 point);

// The sign before the distance: a triangle pointing down at a target in view, else an arrow
// along `towards` (a canvas offset, y down) in one of eight directions.
std::string_view marker_sign(bool in_view, Vec2 towards);

}  // namespace skycar
