/*
 * An entering prop gets a rigid body, then gravity, then the mass from its PropMass; without a
 * PropMass the body keeps the mass it came with.
 */
#include "combat/hit_rigid_body_objects_car.hpp"

#include "combat/prop_mass.hpp"

#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace skycar {

void HitRigidBodyObjectsCar::on_trigger_enter(Collider& other) {
  GameObject& prop = other.game_object();
  if (!prop.compare_tag("RigidBodyCollider")) return;
  world().log().info("collided With Rigid Boday");
  Rigidbody& body = add_rigidbody(prop);
  body.set_use_gravity(true);
  if (const auto* weight = prop.get_component<PropMass>()) body.set_mass(weight->mass);
}

}  // namespace skycar
