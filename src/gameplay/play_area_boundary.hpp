#pragma once

#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

// The edge of the playable area: walls a little beyond the city, a ceiling above it and a floor
// at the ground's top. The player's vehicle (tagged "Player" or "FlyCar") is held inside, losing
// the speed it had outward, and `warning` is shown while it is within `warning_distance` of a
// wall or the ceiling. Lengths in metres; the area is centred on the world's origin.
class PlayAreaBoundary : public Behaviour<PlayAreaBoundary> {
 public:
  static constexpr std::string_view kClassName = "PlayAreaBoundary";
  static void reflect(Reflect<PlayAreaBoundary>& r);

  float half_extent = 240.f;  // from the centre to each wall
  float ceiling = 140.f;
  float floor = 0.f;  // no vehicle's origin goes below it, whatever it struck or dived through
  float warning_distance = 25.f;
  float ceiling_warning_distance = 25.f;  // how near the ceiling the warning shows
  Ref<GameObject> warning;                // "Return to the city"

  // Whether a point lies within the warning distance of a wall or the ceiling (or beyond it).
  bool near_edge(Vec3 p) const;

  void fixed_update() override;
  void update() override;

 private:
  void hold_all() const;
  void hold_inside(GameObject& vehicle) const;
};

}  // namespace skycar
