#pragma once

#include <string_view>

#include "common/options_panel.hpp"
#include "platform/core/engine.hpp"

namespace skycar {

class Camera;
class FlightSystem;
class WeaponController;

// Turns the flying car's eight hold buttons into flight. The button handlers only set or clear
// a flag; each frame the held flags are applied to the current flying vehicle's flight model
// (up and down set its climb for the frame: up and down together cancel, neither levels off),
// the current vehicle's weapon controller and the flying-car camera. Those three are looked up
// only when the cached one is empty or destroyed, so a vehicle spawned by a transformation is
// found on its first use.
class FlyingCarController : public Behaviour<FlyingCarController> {
 public:
  static constexpr std::string_view kClassName = "FlyingCarController";
  static void reflect(Reflect<FlyingCarController>& r);

  Ref<FlightSystem> flightSystem;
  Ref<WeaponController> weaponController;
  bool rightBtnPressed = false;
  bool leftBtnPressed = false;
  bool upBtnPressed = false;
  bool downBtnPressed = false;
  bool speedBtnPressed = false;
  bool reverseBtnPressed = false;
  bool missileBtnPressed = false;
  bool bulletBtnPressed = false;
  float minFOV = 50.f;
  float maxFOV = 70.f;
  Ref<Camera> airCamera;

  void RightButtonPressed() { rightBtnPressed = true; }
  void RightButtonLifted() { rightBtnPressed = false; }
  void LeftButtonPressed() { leftBtnPressed = true; }
  void LeftButtonLifted() { leftBtnPressed = false; }
  // With the player's "invert climb" up dives and down climbs.
  void UpButtonPressed() { climb_button(true) = true; }
  void UpButtonLifted() { climb_button(true) = false; }
  void DownButtonPressed() { climb_button(false) = true; }
  void DownButtonLifted() { climb_button(false) = false; }
  void SpeedButtonPressed() { speedBtnPressed = true; }
  void SpeedButtonLifted() { speedBtnPressed = false; }
  void ReverseButtonPressed() { reverseBtnPressed = true; }
  void ReverseButtonLifted() { reverseBtnPressed = false; }
  void MissileButtonPressed() { missileBtnPressed = true; }
  void MissileButtonLifted() { missileBtnPressed = false; }
  void BulletButtonPressed() { bulletBtnPressed = true; }
  void BulletButtonLifted() { bulletBtnPressed = false; }

  void RightDirection();
  void LeftDirection();
  void UpDirection();
  void DownDirection();
  void SpeedUpCar();
  void ReverseCar();
  void IncreaseFOV();
  void DecreaseFOV();
  void MissileShoot();
  void BulletShoot();

  void update() override;

 private:
  bool& climb_button(bool up) {
    return up != climb_inverted(world()) ? upBtnPressed : downBtnPressed;
  }
  FlightSystem* flight();
  WeaponController* weapons();
  Camera* air_camera();
  void turn(float sign);
  void lift(float sign);
};

}  // namespace skycar
