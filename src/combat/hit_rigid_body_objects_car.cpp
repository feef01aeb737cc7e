#include "combat/hit_rigid_body_objects_car.hpp"

#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace skycar {

void HitRigidBodyObjectsCar::on_trigger_enter(Collider& other) {
  GameObject& prop = other.game_object();
  if (!prop.compare_tag("RigidBodyCollider")) return;
  world().log().info("collided With Rigid Boday");
  add_rigidbody(prop).set_use_gravity(true);
}

}  // namespace skycar
