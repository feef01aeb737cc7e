#pragma once

#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

class Rigidbody;

// The flight model of a craft. Each physics step it turns the craft by its turn rates (`yaw`,
// `pitch`, `roll`, degrees per second, in the craft's own axes), rights it when nothing asks
// for pitch or roll (see `Righting`), lets `yaw` relax toward 0 at
// `YawDamping` per second, drives the craft along its forward at `MoveSpeed` and lets
// `MoveSpeed` relax toward the cruise speed `Speed` at `SpeedDamping` per second.
//
// The craft hovers: at creation the Rigidbody on its object, if any, has gravity turned off,
// and each step its velocity is set to the forward drive plus its climb along the world's up:
// the climb speed moves toward `climb` x `ClimbSpeed` at `ClimbAcceleration`, whatever the
// frame rate. Without a Rigidbody in the simulation the object's transform is moved.
class FlightSystem : public Behaviour<FlightSystem> {
 public:
  static constexpr std::string_view kClassName = "FlightSystem";
  static void reflect(Reflect<FlightSystem>& r);

  float yaw = 0.f;
  float pitch = 0.f;
  float roll = 0.f;
  float SpeedYaw = 60.f;  // turn added per second of a held turn input
  float Speed = 50.f;     // cruise
  float SpeedMax = 100.f;
  float SpeedReverse = -20.f;  // backwards at up to 20 units a second
  float MoveSpeed = 50.f;
  float YawDamping = 1.f;
  float climb = 0.f;               // the climb asked for, -1 (dive) to 1, held until changed
  float ClimbSpeed = 15.f;         // metres per second at full climb or dive
  float ClimbAcceleration = 40.f;  // metres per second squared
  float SpeedDamping = 0.5f;
  // Rate per second at which a craft that a collision left rolled or pitched turns back level
  // while its own `pitch` and `roll` rates are 0 (about 95% within 1.5 s at 2).
  float Righting = 2.f;

  // MoveSpeed toward SpeedMax (SpeedDown: toward SpeedReverse) by the factor 10 x frame time,
  // at most 1.
  void SpeedUp();
  void SpeedDown();

  Rigidbody* body() const;
  float climb_speed() const { return climb_speed_; }

  void awake() override;
  void fixed_update() override;

 private:
  static Quat righted(Quat rotation, float share);
  float speed_factor() const;

  float climb_speed_ = 0.f;
};

}  // namespace skycar
