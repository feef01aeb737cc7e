/*
 * Turns settings into enemies that patrol and shoot. enemy_combat lays the kind's entry and then
 * the level's record over the built-in values; arm_robot and arm_enemy_car make components of the
 * result: launcher, weapon controller, patrol with waypoints, and a brain that looks for targets.
 * armed joins the two steps while a template is being built, once the body and its tag exist. The
 * check functions do the same reading and drop the result, so that broken data throws without a
 * scene being built.
 */
#include "content/enemy_combat.hpp"

#include <cmath>
#include <string>

#include "combat/damage_manager.hpp"
#include "combat/enemy_car_patrol.hpp"
#include "combat/enemy_damage.hpp"
#include "combat/enemy_patrol.hpp"
#include "combat/find_target_and_attack.hpp"
#include "combat/find_target_and_attack_car.hpp"
#include "combat/look_at.hpp"
#include "combat/weapon_controller_ai.hpp"
#include "content/asset_reader.hpp"
#include "content/looks.hpp"
#include "platform/nav/nav_mesh_agent.hpp"
#include "platform/packages/weapons/weapon_launcher.hpp"
#include "platform/packages/weapons/weapon_looks.hpp"
#include "platform/physics/physics.hpp"
#include "platform/world/animator.hpp"
#include "platform/world/audio_clip.hpp"

namespace skycar::content {

namespace {

using nlohmann::json;

const Vec4 kOlive{0.2f, 0.24f, 0.16f, 1.f};
const Vec4 kGunMetal{0.1f, 0.1f, 0.12f, 1.f};
const Vec4 kTyre{0.05f, 0.05f, 0.05f, 1.f};
const Vec4 kAlarm{1.f, 0.2f, 0.05f, 1.f};

// What an enemy's numbers may be: distances within the world, times within an hour.
constexpr float kMaxDistance = 10000.f;  // metres
constexpr float kMaxSeconds = 3600.f;
constexpr int kMaxDamage = 1'000'000;
constexpr float kMaxSpeed = 1000.f;  // metres a second

// An absent range leaves both ends as they were. A present one replaces both, so a record cannot
// override just the low or the high end.
void read_range(const AssetReader& r, float& lo, float& hi) {
  if (!r.present()) return;
  std::vector<AssetReader> v = r.items();
  if (v.size() != 2) r.fail("expected a range [low, high]");
  lo = v[0].number_in(0.f, kMaxSeconds);
  hi = v[1].number_in(0.f, kMaxSeconds);
}

Vec3 offset_in_world(const AssetReader& r, Vec3 fallback) {
  const Vec3 v = r.vec3_or(fallback);
  for (float c : {v.x, v.y, v.z})
    if (std::abs(c) > kMaxDistance) r.fail("expected [x, y, z] within 10000 m");
  return v;
}

// Each current value is passed as its own fallback, so a key that is left out keeps what the layer
// below set. A record with only "damage" still fires at its kind's interval.
void read_weapon(const AssetReader& w, EnemyCombat& c) {
  // The interval alone has a lower bound above 0: at most a hundred rounds a second, and the
  // launcher is not handed an interval of 0 from the data.
  c.fire_interval = w["interval"].number_in_or(0.01f, kMaxSeconds, c.fire_interval);
  c.damage = w["damage"].integer_in_or(0, kMaxDamage, c.damage);
  c.shot_speed = w["speed"].number_in_or(0.f, kMaxSpeed, c.shot_speed);
  c.shot_life = w["life"].number_in_or(0.f, kMaxSeconds, c.shot_life);
  c.spread = w["spread"].number_in_or(0.f, 180.f, c.spread);
  c.explosive = w["explosive"].flag_or(c.explosive);
  c.explosion_radius = w["radius"].number_in_or(0.f, kMaxDistance, c.explosion_radius);
  c.shot_colour = w["color"].colour_or(c.shot_colour);
}

void read_patrol(const AssetReader& p, EnemyCombat& c) {
  c.random_patrol = p["random"].flag_or(c.random_patrol);
  read_range(p["delay"], c.delay_min, c.delay_max);
  c.walk_speed = p["walk_speed"].number_in_or(0.f, kMaxSpeed, c.walk_speed);
  if (!p.has("route")) return;
  // A route replaces the one below it and is not appended to it. An empty list in a level's record
  // therefore takes the kind's waypoints away.
  c.route.clear();
  for (const AssetReader& at : p["route"].items())
    c.route.push_back(offset_in_world(at, Vec3(0.f)));
}

// Reads the fields present in `r` over what `c` holds.
void read_over(const AssetReader& r, EnemyCombat& c) {
  // A kind or record that is absent changes nothing, which leaves the values already in `c`
  // standing.
  if (!r.present()) return;
  c.view_range = offset_in_world(r["view_range"], c.view_range);
  read_range(r["wait"], c.wait_min, c.wait_max);
  c.shooting_distance = r["shooting_distance"].number_in_or(0.f, kMaxDistance, c.shooting_distance);
  c.reset_distance = r["reset_distance"].number_in_or(0.f, kMaxDistance, c.reset_distance);
  if (r.has("weapon")) read_weapon(r["weapon"], c);
  if (r.has("patrol")) read_patrol(r["patrol"], c);
}

// Enemy rounds pass through enemies and each other; the layer matrix is the scene's, set by
// whoever arms the first enemy.
void keep_rounds_off_enemies(World& world) {
  auto* physics = world.find_service<PhysicsSystem>();
  if (!physics) return;
  LayerTable& layers = world.layers();
  int rounds = layers.layer("EnemyBullet"), enemies = layers.layer("Enemy");
  // Changing the matrix refilters every pair, so only the first enemy does it.
  if (!physics->layers_collide(rounds, enemies)) return;
  physics->set_layer_collision(rounds, enemies, false);
  // The test above looks only at rounds against enemies, so this pair has to be switched off
  // together with that one; set elsewhere, it could be skipped.
  physics->set_layer_collision(rounds, rounds, false);
}

// `muzzle` is in the holder's space, so rounds start from wherever the holder has turned to. With
// the holder's velocity left out, a round leaves at shot_speed whether the enemy moves or stands.
WeaponLauncher& launcher(GameObject& holder, const EnemyCombat& c, Vec3 muzzle) {
  auto& l = holder.add_component<WeaponLauncher>();
  l.Projectile = enemy_shot_template(c);
  l.FireInterval = c.fire_interval;
  l.LaunchSpeed = c.shot_speed;
  l.InheritVelocity = false;
  l.Spread = c.spread;
  l.MuzzleOffset = muzzle;
  l.TrackTargets = false;
  l.MuzzleFlash = muzzle_flash_template();
  l.FireSound = c.fire_sound;
  return l;
}

void weapon_set(GameObject& enemy) {
  enemy.add_component<WeaponControllerAI>().TargetTag = make_target_tags({"Player", "FlyCar"});
}

// A template because the robot's and the car's brains are different components; it asks only that
// both have these five fields under the same names.
template <class Brain>
Brain& brain(GameObject& enemy, const EnemyCombat& c) {
  auto& b = enemy.add_component<Brain>();
  b.viewRange = c.view_range;
  b.waitMin = c.wait_min;
  b.waitMax = c.wait_max;
  b.DistanceForShooting = c.shooting_distance;
  b.DistanceToResetTarget = c.reset_distance;
  return b;
}

// The waypoints are laid out from where the enemy stands at this moment, so it must be in its
// place before it is armed. They go under its parent and not under the enemy itself, or they would
// move along with it and never be reached.
template <class Patrol>
Patrol& patrol(GameObject& enemy, const EnemyCombat& c) {
  auto& p = enemy.add_component<Patrol>();
  p.patrollingPoints =
      patrol_route(enemy.world(), enemy.parent(), enemy.transform().position(), c.route);
  p.IsRandom = c.random_patrol;
  p.DelayMin = c.delay_min;
  p.DelayMax = c.delay_max;
  return p;
}

// Two flags, "Walk" and "Shoot", drive the three states. Shoot can be entered from either of the
// others but leaves only to Idle: a robot that stops shooting with "Walk" still set passes through
// Idle on its way to Walk.
void robot_states(Animator& anim) {
  anim.add_state("Idle").add_state("Walk").add_state("Shoot");
  anim.on_bool("Idle", "Walk", "Walk", true).on_bool("Walk", "Idle", "Walk", false);
  anim.on_bool("Idle", "Shoot", "Shoot", true).on_bool("Walk", "Shoot", "Shoot", true);
  anim.on_bool("Shoot", "Idle", "Shoot", false);
}

// The root's origin is on the ground: wheels 0.7 across centred at 0.35 just touch it. The
// turret's shapes are placed relative to the turret, so the barrel turns with it.
void enemy_car_look(GameObject& root, GameObject& turret) {
  add_shape(root, Primitive::Box, {2.2f, 0.8f, 4.4f}, kOlive, {0.f, 0.7f, 0.f});
  add_shape(root, Primitive::Box, {1.8f, 0.5f, 2.f}, kGunMetal, {0.f, 1.3f, -0.4f});
  add_shape(root, Primitive::Box, {2.3f, 0.12f, 0.3f}, kAlarm, {0.f, 0.9f, 2.2f});
  // One wheel at each corner; the quarter turn about z lays the cylinder's axis across the car.
  for (float x : {-1.f, 1.f})
    for (float z : {-1.4f, 1.4f})
      add_shape(root, Primitive::Cylinder, {0.7f, 0.18f, 0.7f}, kTyre, {x, 0.35f, z},
                {0.f, 0.f, 90.f});
  add_shape(turret, Primitive::Cylinder, {0.9f, 0.2f, 0.9f}, kGunMetal);
  add_shape(turret, Primitive::Cylinder, {0.18f, 0.6f, 0.18f}, kGunMetal, {0.f, 0.05f, 0.8f},
            {90.f, 0.f, 0.f});
}

}  // namespace

// The order of the two reads is the order of precedence. With the built-in damage of 10, a kind
// that says 20 and a record that says 5, the result is 5; without the record's value it is 20, and
// without both it stays 10.
EnemyCombat enemy_combat(const AssetReader& kind, const AssetReader& record) {
  EnemyCombat c;
  read_over(kind, c);
  read_over(record, c);
  return c;
}

// In a world without the Assets service the record still applies, over the built-in values. A kind
// with no entry in the file likewise falls back to them.
EnemyCombat enemy_combat(World& world, std::string_view kind, const json& record) {
  static const json none;
  AssetReader level_record(record, "a level's enemy record");
  auto* assets = world.find_service<Assets>();
  if (!assets) return enemy_combat(AssetReader(none, "enemies.json"), level_record);
  return enemy_combat(read_asset(*assets, "enemies.json")[kind], level_record);
}

// The names come from the raw JSON, but the values are read through `table[kind]`, so that an
// error can name the kind it stands under. The settings themselves are thrown away.
void check_enemy_combat(const Assets& assets) {
  static const json none;
  AssetReader table = read_asset(assets, "enemies.json");
  if (!table.json().is_object()) table.fail("expected an object of enemy kinds");
  for (const auto& [kind, value] : table.json().items())
    enemy_combat(table[kind], AssetReader(none, "enemies.json"));
}

void check_level_enemies(const Assets& assets, const std::string& level_file) {
  AssetReader table = read_asset(assets, "enemies.json");
  const json& level = assets.json(level_file);
  // A level without a list of enemies is accepted and has nothing to check here.
  if (!level.is_object() || !level.contains("enemies") || !level["enemies"].is_array()) return;
  for (const json& enemy : level["enemies"]) {
    // Without a type in text form there is no kind to read the overrides over, so such a record is
    // passed over here and not refused.
    if (!enemy.is_object() || !enemy.contains("type") || !enemy["type"].is_string()) continue;
    // The kind's entry is read again for each record, so the overrides are checked on top of the
    // same values they will meet when the level is built.
    enemy_combat(table[enemy["type"].get<std::string>()],
                 AssetReader(enemy, level_file, "an enemy record"));
  }
}

Template enemy_shot_template(const EnemyCombat& combat) {
  // Every launcher keeps its template: it holds what a round needs, not the enemy's settings.
  struct Round {
    Vec4 shot_colour;
    int damage;
    float shot_life;
    float explosion_radius;
    bool explosive;
  };
  // Copied while `combat` is still there: the function below runs for each round, long after the
  // settings may be gone.
  const Round round{combat.shot_colour, combat.damage, combat.shot_life, combat.explosion_radius,
                    combat.explosive};
  return {"EnemyBullet", [c = round](GameObject& root) {
            root.set_tag("EnemyBullet");
            root.set_layer("EnemyBullet");
            add_shape(root, Primitive::Sphere, Vec3(0.4f), c.shot_colour);
            // Half of the ball's 0.4 across, so that a round hits where it is seen to.
            root.add_component<SphereCollider>().set_radius(0.2f);
            auto& body = root.add_component<Rigidbody>();
            // Without gravity the round keeps to the line it was fired along, which lets the enemy
            // aim straight at its target.
            body.set_use_gravity(false);
            body.set_mass(0.2f);
            auto& damage = root.add_component<EnemyDamage>();
            damage.Damage = c.damage;
            // Speed times life is the reach: the built-in 45 m/s for 2 s gives 90 m, well past the
            // shooting distance of 40 m. When either is lowered, check that rounds still get that
            // far.
            damage.TimeActive = c.shot_life;
            damage.Explosive = c.explosive;
            damage.ExplosionRadius = c.explosion_radius;
            // An explosion is drawn to the radius it does damage in; a plain round only throws
            // sparks.
            damage.Effect =
                c.explosive ? explosion_template(c.explosion_radius, 0.5f) : spark_template();
            damage.LifeTimeEffect = c.explosive ? 0.5f : 0.3f;
          }};
}

// Offsets run along the world's axes and do not turn with the enemy or its parent: from (10, 0,
// 5), an offset of (0, 0, 20) gives (10, 0, 25). No offsets give an empty route. The objects
// belong to the world; the result only refers to them.
std::vector<Ref<GameObject>> patrol_route(World& world, GameObject* parent, Vec3 origin,
                                          const std::vector<Vec3>& offsets) {
  std::vector<Ref<GameObject>> points;
  for (Vec3 offset : offsets) {
    GameObject& p = world.create_object("Waypoint", parent);
    p.transform().set_position(origin + offset);
    points.emplace_back(p);
  }
  return points;
}

void arm_robot(GameObject& robot, const EnemyCombat& c, GameObject* aimed_part) {
  World& w = robot.world();
  keep_rounds_off_enemies(w);
  robot.add_component<NavMeshAgent>().set_speed(c.walk_speed);
  robot_states(robot.add_component<Animator>());
  // Rounds leave on the line the robot faces along, so they meet what it turned to.
  GameObject& blaster = w.create_object("Blaster", &robot);
  // With the launcher's own offset of 0.5, rounds start 1.3 m ahead of the robot's origin and 0.9
  // m above its feet.
  blaster.transform().set_local_position({0.3f, 0.9f, 0.8f});
  add_shape(blaster, Primitive::Cylinder, {0.22f, 0.35f, 0.22f}, kGunMetal, Vec3(0.f),
            {90.f, 0.f, 0.f});
  launcher(blaster, c, {0.f, 0.f, 0.5f});
  weapon_set(robot);
  patrol<EnemyPatrol>(robot, c);
  auto& b = brain<FindTargetAndAttack>(robot, c);
  // The arm's LookAt is handed the brain, so the brain has to be added first.
  if (aimed_part) aimed_part->add_component<LookAt>().ParentTrans = b;
}

// Without an aimed part an object is made on the nose to hold the launcher, and the whole car has
// to turn to aim. With one, `muzzle` is not used: the launcher sits on that part and its barrel
// end is 1.2 m ahead of it.
void arm_enemy_car(GameObject& car, const EnemyCombat& c, GameObject* aimed_part, Vec3 muzzle) {
  keep_rounds_off_enemies(car.world());
  if (aimed_part) {
    launcher(*aimed_part, c, {0.f, 0.f, 1.2f});
  } else {
    GameObject& nose = car.world().create_object("Gun", &car);
    nose.transform().set_local_position(muzzle);
    launcher(nose, c, Vec3(0.f));
  }
  weapon_set(car);
  patrol<EnemyCarPatrol>(car, c);
  auto& b = brain<FindTargetAndAttackCar>(car, c);
  if (aimed_part) {
    auto& look = aimed_part->add_component<LookAt>();
    // A car's brain is a different type from a robot's, so it goes in ParentCar, and this flag
    // goes with it.
    look.IsCar = true;
    look.ParentCar = b;
  }
}

Template armed(Template enemy, std::string kind, json record, AudioClipPtr fire_sound) {
  return {enemy.name, [enemy, kind, record, fire_sound](GameObject& root) {
            // The body must come first: the tag tested below and the "GunArm" object exist only
            // after this call. The settings are read after it from the world being built, so a
            // broken value throws here and not when the template is made.
            enemy.build(root);
            EnemyCombat c = enemy_combat(root.world(), kind, record);
            c.fire_sound = fire_sound;
            if (root.compare_tag("RoboEnemy")) arm_robot(root, c, root.find_descendant("GunArm"));
            if (root.compare_tag("FlyEnemy")) arm_enemy_car(root, c, nullptr, {0.f, 0.f, 3.f});
          }};
}

// This template does not go through armed. Its tag is "FlyEnemy", for which armed would mount a
// gun on the nose and leave the turret still.
Template enemy_car_template(int hp, json record, const EnemySounds& sounds) {
  return {"EnemyCar", [hp, hit = sounds.car_hit, shot = sounds.shot, record](GameObject& root) {
            root.set_tag("FlyEnemy");
            root.set_layer("Enemy");
            auto& box = root.add_component<BoxCollider>();
            box.set_size({2.3f, 1.6f, 4.5f});
            // Half the height of 1.6, so the box stands on the ground at the car's origin.
            box.set_center({0.f, 0.8f, 0.f});
            auto& damage = root.add_component<DamageManager>();
            damage.HP = hp;
            damage.HitSound = {hit};
            damage.Effect = explosion_template(5.f, 1.2f);
            GameObject& turret = root.world().create_object("Turret", &root);
            turret.transform().set_local_position({0.f, 1.75f, 0.f});
            enemy_car_look(root, turret);
            EnemyCombat c = enemy_combat(root.world(), "EnemyCar", record);
            c.fire_sound = shot;
            arm_enemy_car(root, c, &turret);
          }};
}

}  // namespace skycar::content
