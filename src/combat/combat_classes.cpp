/*
 * Adds the class information of the combat components to the world's registry, from which they can
 * be looked up by name.
 */
#include "combat/combat_classes.hpp"

#include "combat/damage_manager.hpp"
#include "combat/enemy_car_patrol.hpp"
#include "combat/enemy_damage.hpp"
#include "combat/enemy_patrol.hpp"
#include "combat/find_target_and_attack.hpp"
#include "combat/find_target_and_attack_car.hpp"
#include "combat/hit_rigid_body_objects_car.hpp"
#include "combat/look_at.hpp"
#include "combat/weapon_controller_ai.hpp"
#include "platform/core/world.hpp"

namespace skycar {

// AttackBrain is not listed: its patrol() is pure virtual, so only the brains derived from it can
// exist as components. A new combat component that scripts must reach needs its own line here.
void register_combat_classes(World& world) {
  ClassRegistry& classes = world.classes();
  classes.add(ClassInfo::of<DamageManager>());
  classes.add(ClassInfo::of<EnemyDamage>());
  classes.add(ClassInfo::of<EnemyPatrol>());
  classes.add(ClassInfo::of<EnemyCarPatrol>());
  classes.add(ClassInfo::of<FindTargetAndAttack>());
  classes.add(ClassInfo::of<FindTargetAndAttackCar>());
  classes.add(ClassInfo::of<WeaponControllerAI>());
  classes.add(ClassInfo::of<LookAt>());
  classes.add(ClassInfo::of<HitRigidBodyObjectsCar>());
}

}  // namespace skycar
