#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "content/enemy_sounds.hpp"
#include "platform/core/template.hpp"

namespace skycar::content {

// The enemies the levels place. Both carry a damage component with the given hit points and
// stand still; they sit on the "Enemy" layer.
// A walking robot (tag "RoboEnemy"): legs, body, head and a gun arm; its origin at its feet.
Template robot_enemy_template(int hp, AudioClipPtr hit_sound);
// An enemy flying car (tag "FlyEnemy"): dark red and black with swept wings.
Template fly_enemy_template(int hp, AudioClipPtr hit_sound);

// The template for a level's enemy record {type, position, hp}, armed and patrolling with the
// settings of the enemy data file and the record's overrides (see enemy_combat.hpp). Types:
// "RoboEnemy", "FlyEnemy" and "EnemyCar"; throws AssetError for an unknown type.
// The types enemy_template builds.
bool is_enemy_type(std::string_view type);
Template enemy_template(const nlohmann::json& enemy, const EnemySounds& sounds);

}  // namespace skycar::content
