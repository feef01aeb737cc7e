/*
 * Carries out the held flight buttons once per frame. update() clears the climb, then runs the
 * action behind each flag that is set, and the actions reach their targets through flight(),
 * weapons() and air_camera(), which replace a stale reference first and can return null. Yaw and
 * climb are added to the flight model, while the field of view is written straight to the camera.
 */
#include "vehicle/flying_car_controller.hpp"

#include "platform/packages/weapons/flight_system.hpp"
#include "platform/packages/weapons/weapon_controller.hpp"
#include "platform/world/camera.hpp"
#include "state/game_objects_container.hpp"

namespace skycar {

namespace {

constexpr float kFovStep = 0.5f;  // degrees per frame, whatever the frame time

// A reference can still be set while its component or the object carrying it waits to be
// destroyed, so both are tested; the empty test comes first because the others dereference it.
template <class T>
bool dead(const Ref<T>& ref) {
  return !ref || ref->pending_destroy() || ref->game_object().pending_destroy();
}

}  // namespace

void FlyingCarController::reflect(Reflect<FlyingCarController>& r) {
  using C = FlyingCarController;
  r.method("RightButtonPressed", &C::RightButtonPressed)
      .method("RightButtonLifted", &C::RightButtonLifted)
      .method("LeftButtonPressed", &C::LeftButtonPressed)
      .method("LeftButtonLifted", &C::LeftButtonLifted)
      .method("UpButtonPressed", &C::UpButtonPressed)
      .method("UpButtonLifted", &C::UpButtonLifted)
      .method("DownButtonPressed", &C::DownButtonPressed)
      .method("DownButtonLifted", &C::DownButtonLifted)
      .method("SpeedButtonPressed", &C::SpeedButtonPressed)
      .method("SpeedButtonLifted", &C::SpeedButtonLifted)
      .method("ReverseButtonPressed", &C::ReverseButtonPressed)
      .method("ReverseButtonLifted", &C::ReverseButtonLifted)
      .method("MissileButtonPressed", &C::MissileButtonPressed)
      .method("MissileButtonLifted", &C::MissileButtonLifted)
      .method("BulletButtonPressed", &C::BulletButtonPressed)
      .method("BulletButtonLifted", &C::BulletButtonLifted)
      .method("RightDirection", &C::RightDirection)
      .method("LeftDirection", &C::LeftDirection)
      .method("UpDirection", &C::UpDirection)
      .method("DownDirection", &C::DownDirection)
      .method("SpeedUpCar", &C::SpeedUpCar)
      .method("ReverseCar", &C::ReverseCar)
      .method("IncreaseFOV", &C::IncreaseFOV)
      .method("DecreaseFOV", &C::DecreaseFOV)
      .method("MissileShoot", &C::MissileShoot)
      .method("BulletShoot", &C::BulletShoot)
      .field("rightBtnPressed", &C::rightBtnPressed)
      .field("leftBtnPressed", &C::leftBtnPressed)
      .field("upBtnPressed", &C::upBtnPressed)
      .field("downBtnPressed", &C::downBtnPressed)
      .field("speedBtnPressed", &C::speedBtnPressed)
      .field("reverseBtnPressed", &C::reverseBtnPressed)
      .field("missileBtnPressed", &C::missileBtnPressed)
      .field("bulletBtnPressed", &C::bulletBtnPressed)
      .field("minFOV", &C::minFOV)
      .field("maxFOV", &C::maxFOV);
}

void FlyingCarController::update() {
  // lift() adds to the climb, so without this reset a held button would build it up frame after
  // frame. It tests the cached reference rather than calling flight(), which avoids a world search
  // while no button is held.
  if (!dead(flightSystem)) flightSystem->climb = 0.f;
  if (rightBtnPressed) RightDirection();
  if (leftBtnPressed) LeftDirection();
  if (upBtnPressed) UpDirection();
  if (downBtnPressed) DownDirection();
  if (speedBtnPressed) {
    IncreaseFOV();
    SpeedUpCar();
  } else {
    DecreaseFOV();
  }
  // Runs after the speed branch, so the two add up: reverse alone narrows the view by 1 degree a
  // frame, while with speed also held the steps of +0.5 and -0.5 cancel between the limits.
  if (reverseBtnPressed) {
    DecreaseFOV();
    ReverseCar();
  }
  if (missileBtnPressed) MissileShoot();
  if (bulletBtnPressed) BulletShoot();
}

FlightSystem* FlyingCarController::flight() {
  if (dead(flightSystem)) flightSystem = world().find_first<FlightSystem>();
  return flightSystem.get();
}

WeaponController* FlyingCarController::weapons() {
  if (dead(weaponController)) weaponController = world().find_first<WeaponController>();
  return weaponController.get();
}

Camera* FlyingCarController::air_camera() {
  if (!dead(airCamera)) return airCamera.get();
  // Cleared before the lookup so that a missing registry or running camera yields null instead of
  // the camera being destroyed.
  airCamera = nullptr;
  auto* registry = GameObjectsContainer::Instance(world());
  if (registry && registry->flyingCarRunningCamera)
    airCamera = registry->flyingCarRunningCamera->get_component_in_children<Camera>(false);
  return airCamera.get();
}

void FlyingCarController::turn(float sign) {
  // Scaled by frame time, so the turn rate does not depend on the frame rate: a SpeedYaw of 50
  // over 0.02 s adds 1. Right and left held together cancel out.
  if (FlightSystem* f = flight()) f->yaw += sign * world().time().delta_time() * f->SpeedYaw;
}

// Along the world's up, not the craft's: a banked craft still climbs straight.
void FlyingCarController::lift(float sign) {
  if (FlightSystem* f = flight()) f->climb += sign;
}

void FlyingCarController::RightDirection() {
  turn(1.f);
}
void FlyingCarController::LeftDirection() {
  turn(-1.f);
}
void FlyingCarController::UpDirection() {
  lift(1.f);
}
void FlyingCarController::DownDirection() {
  lift(-1.f);
}

void FlyingCarController::SpeedUpCar() {
  if (FlightSystem* f = flight()) f->SpeedUp();
}

void FlyingCarController::ReverseCar() {
  if (FlightSystem* f = flight()) f->SpeedDown();
}

void FlyingCarController::IncreaseFOV() {
  Camera* camera = air_camera();
  if (!camera) return;
  camera->field_of_view += kFovStep;
  // Clamped after the step: from 69.8 the sum 70.3 is cut back to the default maximum of 70.
  if (camera->field_of_view >= maxFOV) camera->field_of_view = maxFOV;
}

void FlyingCarController::DecreaseFOV() {
  Camera* camera = air_camera();
  if (!camera) return;
  camera->field_of_view -= kFovStep;
  if (camera->field_of_view <= minFOV) camera->field_of_view = minFOV;
}

// update() calls this every frame the button is held, so without a controller the error is logged
// each frame; BulletShoot stays silent in that case.
void FlyingCarController::MissileShoot() {
  if (WeaponController* w = weapons())
    w->LaunchWeapon(1);
  else
    world().log().error("Weapon Controller is Null");
}

void FlyingCarController::BulletShoot() {
  if (WeaponController* w = weapons()) w->LaunchWeapon(0);
}

}  // namespace skycar
