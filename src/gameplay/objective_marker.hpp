#pragma once

#include <optional>
#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

namespace ui {
class Text;
}

// Points the player at the current objective: the nearest enemy still to be destroyed
// ("FlyEnemy", "RoboEnemy"), else the level's parking zone (its GameWinConditions). Each frame
// `marker` (a widget on the 1280x720 canvas) is put over the target as the main camera sees it,
// or on the edge of the screen towards it when it is out of view, and `label` shows an arrow
// and the distance in metres; `map_icon` (drawn by the minimap only) hovers over the target.
// All three are hidden while there is no target or no vehicle.
class ObjectiveMarker : public Behaviour<ObjectiveMarker> {
 public:
  static constexpr std::string_view kClassName = "ObjectiveMarker";

  Ref<GameObject> marker;
  Ref<ui::Text> label;
  Ref<GameObject> map_icon;
  float map_icon_height = 60.f;  // metres above the target, below the minimap's camera
  float edge_inset = 70.f;       // reference pixels kept free along the screen's edges

  // Where the current target stands, if there is one.
  std::optional<Vec3> target() const;

  void late_update() override;

 private:
  void show(bool shown);
  void place_marker(Vec3 from, Vec3 target);
};

// Where a point appears on the 1280x720 canvas through a camera of that vertical field of
// view (degrees), and whether it is in view. Behind the camera: a point on the edge side the
// target lies towards.
struct ScreenPoint {
  Vec2 at;
  bool in_view;
};
ScreenPoint project_to_canvas(const Transform& camera, float field_of_view, Vec3 point);

}  // namespace skycar
