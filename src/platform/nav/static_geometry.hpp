#pragma once

#include "platform/nav/nav_geometry.hpp"

namespace skycar {

class World;

// The ground and obstacles agents walk on and around: every enabled, solid collider of an
// active object that has no Rigidbody or a kinematic one, except those on agents. Spheres and
// capsules enter as the boxes around them.
NavGeometry gather_static_geometry(World& world);

}  // namespace skycar
