#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/template.hpp"
#include "platform/packages/weapons/target_tags.hpp"

namespace skycar::content {

// What the player's bullets and missiles look for: the default tag and both enemy kinds, so
// explosive and homing projectiles find robots and enemy flying cars.
TargetTags player_target_tags();

// The two forms of one player vehicle, from its record in the vehicle data file. Both sit on
// the "Player" layer with the vehicle's hit points and a weapon controller whose launcher 0
// fires bullets and launcher 1 missiles.
// The ground form (tag "Player") drives with the car package on the touch controls and keys.
Template ground_car_template(const nlohmann::json& vehicle);
// The flying form (tag "FlyCar"): the flight model on a body without gravity, wings out.
Template flying_car_template(const nlohmann::json& vehicle);

}  // namespace skycar::content
