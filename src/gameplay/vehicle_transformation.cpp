/*
 * Swaps the ground car and the flying car by spawning one from a template and destroying the
 * other. The level scope ties it together: its registry holds the running vehicles, cameras and
 * panels, its state the selected vehicle, its session the health and current form. Both directions
 * spawn first, then destroy, then point the camera and minimap at the new object, and record the
 * new form in the session last. follow_start_vehicle() does the pointing alone, for a car that is
 * already there.
 */
#include "gameplay/vehicle_transformation.hpp"

#include <string>

#include "common/visibility.hpp"
#include "gameplay/vehicle_health.hpp"
#include "platform/input/touch_control_layer.hpp"
#include "platform/world/follow_camera.hpp"
#include "platform/world/minimap.hpp"
#include "state/game_objects_container.hpp"
#include "state/game_state_handler.hpp"
#include "state/level_session.hpp"
#include "state/prefabs_container.hpp"

namespace skycar {

namespace {

// Touch-layer player states: the layer switches its controls when the change flag is raised.
constexpr int kGroundCarControls = 2;
constexpr int kFlyingCarControls = 3;

// The state is set before the flag is raised, so the new value is in place when the layer sees the
// change.
void raise_player_state(World& world, int state) {
  input::TouchControlLayer::SetPlayerState(world, state);
  input::TouchControlLayer::SetVehicleChanged(world, true);
}

}  // namespace

// An empty result makes the public operations return before they change anything.
std::optional<LevelScope> VehicleTransformation::scope() {
  return lookup_.find(world(), kClassName);
}

// Null when the registry has no camera or the camera carries no such component; callers then skip
// the targeting.
CarFollowCamera* VehicleTransformation::ground_follow_camera(const LevelScope& s) const {
  GameObject* camera = s.registry.groundCarRunningCamera.get();
  return camera ? camera->get_component_in_children<CarFollowCamera>(true) : nullptr;
}

FollowTargetCamera* VehicleTransformation::flying_follow_camera(const LevelScope& s) const {
  GameObject* camera = s.registry.flyingCarRunningCamera.get();
  return camera ? camera->get_component_in_children<FollowTargetCamera>(true) : nullptr;
}

MinimapOverlay* VehicleTransformation::minimap(const LevelScope& s) const {
  GameObject* camera = s.registry.mapCamera.get();
  return camera ? camera->get_component_in_children<MinimapOverlay>(true) : nullptr;
}

void VehicleTransformation::follow_start_vehicle() {
  std::optional<LevelScope> s = scope();
  if (!s) return;
  if (CarFollowCamera* camera = ground_follow_camera(*s))
    camera->set_target(s->registry.groundCarRunning.get());
  if (MinimapOverlay* map = minimap(*s)) map->set_target(s->registry.groundCarRunning.get());
}

Ref<GameObject> VehicleTransformation::spawn_vehicle(const LevelScope& s,
                                                     const std::vector<Template>& forms,
                                                     const GameObject& replaced) {
  // The selection counts from 1 and the list from 0: vehicle 3 uses index 2. A selection of 0
  // gives -1 and is refused below.
  int index = s.state.get_Itemselected() - 1;
  if (index < 0 || index >= static_cast<int>(forms.size())) {
    // Adding 1 back logs the number as it was selected.
    world().log().error("No template for vehicle " + std::to_string(index + 1));
    return {};
  }
  const Transform& at = replaced.transform();
  GameObject& vehicle =
      world().instantiate(forms[static_cast<std::size_t>(index)], at.position(), at.rotation());
  // Health comes from the session, not from the vehicle being replaced, so the session's value
  // must be current before the swap.
  set_vehicle_hit_points(vehicle, s.session.PlayerHealth);
  return vehicle;
}

void VehicleTransformation::CarToFlyCar() {
  std::optional<LevelScope> s = scope();
  if (!s) return;
  GameObjectsContainer& r = s->registry;
  set_shown(r.uI.flyingCarControlsPanel, true);
  set_shown(r.uI.groundCarControlsPanel, false);
  raise_player_state(world(), kFlyingCarControls);
  GameObject* ground = r.groundCarRunning.get();
  // By now the panels and touch controls have switched; without a ground car the registry, cameras
  // and session keep their values.
  if (!ground) return;
  // The new vehicle must be spawned before the old one is destroyed, because it takes its position
  // and rotation from it. Storing it in the registry here lets the camera and minimap below read
  // the new target.
  r.flyingCarRunning = spawn_vehicle(*s, s->prefabs.FlyingCars, *ground);
  world().destroy(*ground);
  set_shown(r.flyingCarRunningCamera, true);
  set_shown(r.groundCarRunningCamera, false);
  if (FollowTargetCamera* camera = flying_follow_camera(*s))
    camera->set_target(r.flyingCarRunning.get());
  // The flying view starts where the ground view was, so the picture does not jump.
  if (r.flyingCarRunningCamera && r.groundCarRunningCamera)
    r.flyingCarRunningCamera->transform().set_position(
        r.groundCarRunningCamera->transform().position());
  if (MinimapOverlay* map = minimap(*s)) map->set_target(r.flyingCarRunning.get());
  s->session.currentPlayerType = LevelSession::CurrentPlayerType::FlyingCar;
}

// The mirror of CarToFlyCar(), except that the touch controls change after the new car and its
// camera are set up, so they stay as they are when no flying car is running.
void VehicleTransformation::FlyCarToCar() {
  std::optional<LevelScope> s = scope();
  if (!s) return;
  GameObjectsContainer& r = s->registry;
  set_shown(r.uI.flyingCarControlsPanel, false);
  set_shown(r.uI.groundCarControlsPanel, true);
  GameObject* flying_car = r.flyingCarRunning.get();
  if (!flying_car) return;
  r.groundCarRunning = spawn_vehicle(*s, s->prefabs.GroundCars, *flying_car);
  world().destroy(*flying_car);
  set_shown(r.flyingCarRunningCamera, false);
  set_shown(r.groundCarRunningCamera, true);
  if (CarFollowCamera* camera = ground_follow_camera(*s))
    camera->set_target(r.groundCarRunning.get());
  raise_player_state(world(), kGroundCarControls);
  // The ground view takes over the position of the flying view; its rotation is not copied.
  if (r.groundCarRunningCamera && r.flyingCarRunningCamera)
    r.groundCarRunningCamera->transform().set_position(
        r.flyingCarRunningCamera->transform().position());
  // The minimap held the flying car as its target, which is being destroyed, so it needs the new
  // one.
  if (MinimapOverlay* map = minimap(*s)) map->set_target(r.groundCarRunning.get());
  s->session.currentPlayerType = LevelSession::CurrentPlayerType::GroundCar;
}

void VehicleTransformation::reflect(Reflect<VehicleTransformation>& r) {
  using V = VehicleTransformation;
  r.method("CarToFlyCar", &V::CarToFlyCar).method("FlyCarToCar", &V::FlyCarToCar);
}

}  // namespace skycar
