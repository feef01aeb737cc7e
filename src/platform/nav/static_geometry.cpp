/*
 * Turns the colliders that pass is_static into boxes, the input from which the navigation mesh is
 * cut.
 */
#include "platform/nav/static_geometry.hpp"

#include "platform/core/world.hpp"
#include "platform/nav/nav_mesh_agent.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace skycar {
namespace {

bool is_static(const Collider& c) {
  if (!c.enabled() || c.is_trigger()) return false;
  // An agent's own body would cut a hole in the mesh where it stands.
  if (c.game_object().get_component_in_parent<NavMeshAgent>()) return false;
  // Kinematic bodies count as static, yet game code may move them; the mesh then keeps their old
  // place until geometry is gathered again.
  const Rigidbody* body = c.attached_rigidbody();
  return body == nullptr || body->is_kinematic();
}

void add_collider(NavGeometry& g, const Collider& c) {
  switch (c.shape()) {
    case ColliderShape::Box: {
      const OrientedBox box = static_cast<const BoxCollider&>(c).world_box();
      g.add_box(box.center, box.half_extents, box.rotation);
      break;
    }
    case ColliderShape::Sphere:
    case ColliderShape::Capsule: {
      // These bounds are aligned to the world axes, so no rotation is passed, and a tilted capsule
      // blocks more room than it fills.
      const Aabb bounds = c.world_bounds();
      g.add_box(bounds.center(), bounds.half_extents());
      break;
    }
  }
}

}  // namespace

NavGeometry gather_static_geometry(World& world) {
  NavGeometry g;
  for (const Collider* c : world.find_all<Collider>())
    if (is_static(*c)) add_collider(g, *c);
  return g;
}

}  // namespace skycar
