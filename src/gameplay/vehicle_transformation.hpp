#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "gameplay/level_scope.hpp"
#include "platform/core/engine.hpp"

namespace skycar {

class CarFollowCamera;
class FollowTargetCamera;
class MinimapOverlay;

// Turns the player's vehicle from one form into the other by replacing its object with the
// other form's template at the same place and orientation; health goes over, velocity does not.
// The cameras, the minimap and the touch controls follow the new form.
class VehicleTransformation : public Behaviour<VehicleTransformation> {
 public:
  static constexpr std::string_view kClassName = "VehicleTransformation";
  static void reflect(Reflect<VehicleTransformation>& r);

  void CarToFlyCar();
  void FlyCarToCar();
  // Points the ground view and the minimap at the car the level starts with.
  void follow_start_vehicle();

 private:
  std::optional<LevelScope> scope();
  CarFollowCamera* ground_follow_camera(const LevelScope& s) const;
  FollowTargetCamera* flying_follow_camera(const LevelScope& s) const;
  MinimapOverlay* minimap(const LevelScope& s) const;
  // The selected vehicle's other form where `replaced` stands, with the player's health.
  Ref<GameObject> spawn_vehicle(const LevelScope& s, const std::vector<Template>& forms,
                                const GameObject& replaced);

  LevelScopeLookup lookup_;
};

}  // namespace skycar
