#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/enemy_sounds.hpp"
#include "platform/core/engine.hpp"

namespace skycar::content {

class AssetReader;
class Assets;

// How one kind of enemy fights and patrols: the kind's entry of the enemy data file
// (enemies.json), with a level's enemy record able to override any field ("view_range",
// "wait", "shooting_distance", "reset_distance", "weapon", "patrol").
struct EnemyCombat {
  Vec3 view_range{40.f, 20.f, 40.f};  // half-sizes of the search box
  float wait_min = 0.5f;              // between attack decisions
  float wait_max = 1.5f;
  float shooting_distance = 40.f;
  float reset_distance = 60.f;

  float fire_interval = 1.f;  // seconds between rounds while firing
  int damage = 10;
  float shot_speed = 45.f;
  float shot_life = 2.f;  // a round that hits nothing goes off after this
  float spread = 1.f;     // degrees
  bool explosive = false;
  float explosion_radius = 3.f;
  Vec4 shot_colour{1.f, 0.3f, 0.1f, 1.f};

  bool random_patrol = false;
  float delay_min = 0.f;  // pauses at waypoints (random patrols)
  float delay_max = 0.f;
  float walk_speed = 2.5f;  // robots' navigation agents
  std::vector<Vec3> route;  // waypoints, as offsets from where the enemy appears

  AudioClipPtr fire_sound;  // shared by the enemies of a level; none in the data file
};

EnemyCombat enemy_combat(const AssetReader& kind, const AssetReader& record);
// The kind's settings from the world's data files; built-in ones without them.
EnemyCombat enemy_combat(World& world, std::string_view kind, const nlohmann::json& record = {});
// Reads every enemy kind of enemies.json; throws AssetError at the first broken value.
void check_enemy_combat(const Assets& assets);
// Reads the overrides of every enemy record of a level file, as the level's build will.
void check_level_enemies(const Assets& assets, const std::string& level_file);

// An enemy round: a small glowing ball that flies straight, on the "EnemyBullet" layer, tagged
// "EnemyBullet", carrying the enemy's damage.
Template enemy_shot_template(const EnemyCombat& combat);

// Waypoints at `origin` plus each offset, under `parent` (or at the top of the scene).
std::vector<Ref<GameObject>> patrol_route(World& world, GameObject* parent, Vec3 origin,
                                          const std::vector<Vec3>& offsets);

// Gives a robot its navigation agent, animation states, patrol, brain and weapon set, the
// launcher low on its body on the line it faces along. `aimed_part` (its gun arm), when given,
// follows a flying target. The route hangs under the robot's parent.
void arm_robot(GameObject& robot, const EnemyCombat& combat, GameObject* aimed_part = nullptr);
// The same for an enemy car, on the road or in the air: its patrol slides it between the
// waypoints; the launcher sits on `aimed_part` (which then follows every target) or else on
// the car's nose at `muzzle`.
void arm_enemy_car(GameObject& car, const EnemyCombat& combat, GameObject* aimed_part,
                   Vec3 muzzle = Vec3(0.f, 0.f, 2.5f));

// The template's enemy, armed after it is built according to its tag ("RoboEnemy": robot,
// "FlyEnemy": enemy car), with the settings of `kind` and the record's overrides.
Template armed(Template enemy, std::string kind, nlohmann::json record, AudioClipPtr fire_sound);

// An enemy car on the road (tag "FlyEnemy", so it dies and counts like the flying ones): a
// low armoured body with a turret that turns to its target.
Template enemy_car_template(int hp, nlohmann::json record, const EnemySounds& sounds);

}  // namespace skycar::content
