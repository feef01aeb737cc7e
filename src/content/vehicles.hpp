#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

#include "platform/core/template.hpp"
#include "platform/packages/weapons/target_tags.hpp"

namespace skycar::content {

class AssetReader;
class Assets;
struct GameSounds;

// One player vehicle as vehicles.json describes it. Speeds left out keep the driving and
// flight models' own values.
struct VehicleData {
  struct Launcher {
    float interval = 0.f;
    int damage = 0;
    float speed = 0.f;
    float radius = 0.f;  // missiles only
  };
  std::string name = "Vehicle";
  int price = 0;
  Vec4 body{1.f};
  Vec4 trim{1.f};
  int hp = 0;
  std::optional<float> max_speed, acceleration;      // ground form
  std::optional<float> speed, speed_max, speed_yaw;  // flying form
  Launcher bullet, missile;
};

// How every vehicle handles, from the "handling" block of vehicles.json; a value left out keeps
// the driving or flight model's own.
struct HandlingData {
  // Ground form: decelerations in metres per second squared, steering angles in degrees.
  std::optional<float> coast_deceleration, brake_deceleration, steer_angle_low, steer_angle_high;
  // Flying form: how quickly a turn dies away (per second), climb speed and its build-up.
  std::optional<float> yaw_damping, climb_speed, climb_acceleration;
  // The flying camera looks further down the higher the craft flies: from `tilt_from` metres
  // up, `tilt_per_metre` degrees a metre, at most `max_tilt`.
  float tilt_from = 0.f, tilt_per_metre = 0.f, max_tilt = 0.f;
};

// Throws AssetError naming the file and key of a missing or mistyped value.
VehicleData read_vehicle(const AssetReader& vehicle);
std::vector<VehicleData> read_vehicles(const Assets& assets);
HandlingData read_handling(const AssetReader& handling);
HandlingData read_handling(const Assets& assets);

// What the player's bullets and missiles look for: the default tag and both enemy kinds, so
// explosive and homing projectiles find robots and enemy flying cars.
TargetTags player_target_tags();

// The two forms of one player vehicle, from its record in the vehicle data file. Both sit on
// the "Player" layer with the vehicle's hit points and a weapon controller whose launcher 0
// fires bullets and launcher 1 missiles.
// Each form has its own engine sound and both fire with the weapons' sounds.
// The ground form (tag "Player") drives with the car package on the touch controls and keys.
Template ground_car_template(const VehicleData& vehicle, const HandlingData& handling = {},
                             std::shared_ptr<const GameSounds> sounds = nullptr);
// The flying form (tag "FlyCar"): the flight model on a body without gravity, wings out.
Template flying_car_template(const VehicleData& vehicle, const HandlingData& handling = {},
                             std::shared_ptr<const GameSounds> sounds = nullptr);

}  // namespace skycar::content
