#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/ui/rect.hpp"

namespace skycar {

class ObjectiveMarker;

// Keeps the tutorial's tips, which share one place, off what the player has to see: the
// player's vehicle and the current target as the main camera shows them, the HUD boxes of
// `keep_visible` (the marker pointing at the target), and where there is room also those of
// `visible_if_room` (warnings), each while it is shown. The tips move to the first of `places`
// where the shown tips cover none of these, and stay there while it stays clear. The scene
// gives places clear of the centre of the view, each a box with its top edge anchored; a tip
// there keeps its own height.
class TipPlacement : public Behaviour<TipPlacement> {
 public:
  static constexpr std::string_view kClassName = "TipPlacement";
  static void reflect(Reflect<TipPlacement>& r);

  std::vector<Ref<GameObject>> tips;
  std::vector<ui::UiRect> places;
  Ref<ObjectiveMarker> objective;  // whose target stays in sight
  std::vector<Ref<GameObject>> keep_visible;
  std::vector<Ref<GameObject>> visible_if_room;
  float target_size = 96.f;         // reference pixels kept clear round the target's point
  Vec2 vehicle_size{240.f, 140.f};  // and round the player's vehicle
  float margin = 16.f;  // reference pixels kept between a tip and a box it leaves visible
  int place = 0;        // index into `places` the tips are at

  void late_update() override;

 private:
  void add_shown(const std::vector<Ref<GameObject>>& boxes, std::vector<ui::ScreenRect>& out) const;
  void list_must_stay_clear(std::vector<ui::ScreenRect>& out);

  // Kept from frame to frame, so that placing the tips allocates nothing.
  std::vector<ui::ScreenRect> resolved_, must_, all_;
};

// Of `places`, the one at `current` while it overlaps none of `keep_clear`, else the first
// that overlaps none; nothing when every one overlaps something.
std::optional<std::size_t> choose_place(const std::vector<ui::ScreenRect>& places,
                                        std::size_t current,
                                        const std::vector<ui::ScreenRect>& keep_clear);

}  // namespace skycar
