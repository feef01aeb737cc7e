/*
 * Builds the bodies of the robot and the flyer from primitive shapes and picks the template for a
 * level's enemy record. A template's function runs on a fresh root: combatant gives it what the
 * game acts on (tag, layer, collider, damage), then a look function hangs the shapes on it.
 * enemy_template wraps these two in armed, which adds weapon and patrol after the body is built,
 * while the enemy car's template arms itself.
 */
#include "content/enemies.hpp"

#include <string>

#include "combat/damage_manager.hpp"
#include "content/assets.hpp"
#include "content/enemy_combat.hpp"
#include "content/looks.hpp"
#include "platform/core/engine.hpp"
#include "platform/packages/weapons/weapon_looks.hpp"
#include "platform/physics/collider.hpp"
#include "platform/world/audio_clip.hpp"

namespace skycar::content {

namespace {

const Vec4 kSteel{0.33f, 0.35f, 0.39f, 1.f};
const Vec4 kDarkSteel{0.16f, 0.17f, 0.2f, 1.f};
const Vec4 kWarning{1.f, 0.25f, 0.05f, 1.f};
const Vec4 kEnemyRed{0.42f, 0.04f, 0.05f, 1.f};
const Vec4 kEnemyBlack{0.06f, 0.06f, 0.07f, 1.f};
const Vec4 kEnemyGlow{1.f, 0.1f, 0.05f, 1.f};

void combatant(GameObject& root, const char* tag, int hp, Vec3 size, Vec3 centre,
               const AudioClipPtr& hit, float blast) {
  root.set_tag(tag);
  root.set_layer("Enemy");
  auto& box = root.add_component<BoxCollider>();
  box.set_size(size);
  box.set_center(centre);
  auto& damage = root.add_component<DamageManager>();
  damage.HP = hp;
  damage.HitSound = {hit};
  damage.Effect = explosion_template(blast, 1.2f);
}

// Heights count up from the feet and +z is ahead. The parts overlap a little so that no gap shows:
// a leg 1.3 high centred at 0.65 ends at 1.3, while the hips start at 1.225.
void robot_look(GameObject& root) {
  for (float side : {-1.f, 1.f}) {
    add_shape(root, Primitive::Box, {0.45f, 1.3f, 0.5f}, kDarkSteel, {side * 0.38f, 0.65f, 0.f});
    add_shape(root, Primitive::Box, {0.55f, 0.2f, 0.8f}, kSteel, {side * 0.38f, 0.1f, 0.1f});
  }
  add_shape(root, Primitive::Box, {1.1f, 0.35f, 0.6f}, kDarkSteel, {0.f, 1.4f, 0.f});  // hips
  add_shape(root, Primitive::Box, {1.5f, 1.3f, 0.9f}, kSteel, {0.f, 2.2f, 0.f});       // body
  add_shape(root, Primitive::Sphere, Vec3(0.35f), kEnemyGlow, {0.f, 2.3f, 0.46f});     // core
  add_shape(root, Primitive::Box, {0.75f, 0.6f, 0.65f}, kSteel, {0.f, 3.2f, 0.f});     // head
  add_shape(root, Primitive::Box, {0.6f, 0.14f, 0.08f}, kEnemyGlow, {0.f, 3.25f, 0.34f});
  add_shape(root, Primitive::Cylinder, {0.06f, 0.25f, 0.06f}, kDarkSteel, {0.25f, 3.7f, 0.f});
  // The left arm hangs; the right one is a gun held level.
  add_shape(root, Primitive::Box, {0.32f, 1.2f, 0.32f}, kDarkSteel, {-0.95f, 2.05f, 0.f});
  // The gun arm is a part of its own, so that it can turn toward a target in the air.
  GameObject& arm = root.world().create_object("GunArm", &root);
  // This is the pivot the arm turns about; the gun's shapes below are placed relative to it and
  // swing with it. armed looks the object up by the name "GunArm", so the two names must stay the
  // same.
  arm.transform().set_local_position({0.95f, 2.45f, 0.f});
  add_shape(arm, Primitive::Box, {0.36f, 0.36f, 1.1f}, kDarkSteel, {0.f, 0.f, 0.35f});
  add_shape(arm, Primitive::Cylinder, {0.2f, 0.45f, 0.2f}, kEnemyBlack, {0.f, 0.f, 1.3f},
            {90.f, 0.f, 0.f});
  add_shape(root, Primitive::Box, {0.5f, 0.2f, 0.5f}, kWarning, {0.95f, 2.75f, 0.1f});
}

void fly_enemy_look(GameObject& root) {
  add_shape(root, Primitive::Box, {2.f, 0.7f, 4.6f}, kEnemyRed);
  add_shape(root, Primitive::Box, {1.4f, 0.5f, 1.8f}, kEnemyBlack, {0.f, 0.55f, 0.2f});
  add_shape(root, Primitive::Box, {1.2f, 0.3f, 0.1f}, kEnemyGlow, {0.f, 0.55f, 1.12f});
  add_shape(root, Primitive::Box, {0.6f, 0.3f, 1.4f}, kEnemyBlack, {0.f, -0.05f, 2.6f});  // nose
  for (float side : {-1.f, 1.f}) {
    // The side multiplies the angles as well as the offset, so the left wing mirrors the right:
    // yaw -25 and roll -8 against 25 and 8.
    add_shape(root, Primitive::Box, {2.6f, 0.12f, 2.f}, kEnemyBlack, {side * 2.2f, 0.1f, -0.5f},
              {0.f, side * 25.f, side * 8.f});
    add_shape(root, Primitive::Box, {0.5f, 0.16f, 0.8f}, kEnemyRed, {side * 3.3f, 0.3f, -1.2f});
    add_shape(root, Primitive::Box, {0.1f, 0.8f, 0.9f}, kEnemyRed, {side * 0.8f, 0.7f, -1.9f});
    add_shape(root, Primitive::Sphere, Vec3(0.45f), kEnemyGlow, {side * 0.6f, 0.f, -2.35f});
  }
}

}  // namespace

// The hit points and the clip are captured by value, so the template can be built long after this
// call returns.
Template robot_enemy_template(int hp, AudioClipPtr hit) {
  return {"RoboEnemy", [hp, hit](GameObject& root) {
            combatant(root, "RoboEnemy", hp, {1.9f, 3.9f, 1.3f}, {0.f, 1.95f, 0.f}, hit, 4.f);
            robot_look(root);
          }};
}

Template fly_enemy_template(int hp, AudioClipPtr hit) {
  return {"FlyEnemy", [hp, hit](GameObject& root) {
            combatant(root, "FlyEnemy", hp, {6.f, 1.3f, 4.8f}, Vec3(0.f), hit, 6.f);
            fly_enemy_look(root);
          }};
}

// Keep this list in step with the branches of enemy_template: a type named here but not built
// there ends in its AssetError.
bool is_enemy_type(std::string_view type) {
  return type == "RoboEnemy" || type == "FlyEnemy" || type == "EnemyCar";
}

// A missing or mistyped "type" or "hp" throws the JSON library's own exception here, not an
// AssetError. The whole record goes on to the arming code, which reads the overrides from it.
Template enemy_template(const nlohmann::json& enemy, const EnemySounds& sounds) {
  std::string type = enemy.at("type").get<std::string>();
  int hp = enemy.at("hp").get<int>();
  if (type == "RoboEnemy")
    return armed(robot_enemy_template(hp, sounds.robot_hit), type, enemy, sounds.shot);
  if (type == "FlyEnemy")
    return armed(fly_enemy_template(hp, sounds.flyer_hit), type, enemy, sounds.shot);
  if (type == "EnemyCar") return enemy_car_template(hp, enemy, sounds);
  throw AssetError("unknown enemy type " + type);
}

}  // namespace skycar::content
