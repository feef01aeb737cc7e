#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/template.hpp"

namespace skycar::content {

struct CityData;

// The content of one challenge level or of free mode, from its data file: a LevelController
// with the level's targets and the player's start marker ("playerPosition"), the enemies, and,
// where the data names them, a parking zone at a city landmark and volumes that turn a flying
// car back into a car. Landmarks are looked up in the city data.
Template level_template(std::string name, const nlohmann::json& level, const CityData& city);

// Throws AssetError when a level's data has not the shape its builder relies on, or places
// something outside the world.
void check_level_data(const std::string& name, const nlohmann::json& level);

}  // namespace skycar::content
