#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/math.hpp"
#include "platform/core/template.hpp"

namespace skycar::content {

// The city template (streets, blocks of buildings, the landmarks the objectives name and the
// roadside props), built from the city data file.
Template city_template(const nlohmann::json& city);

// Where a landmark's parking spot is, for the levels that end there.
Vec3 landmark_parking(const nlohmann::json& city, std::string_view landmark);

}  // namespace skycar::content
