#pragma once

// Everything a game component needs from the physics layer.
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/rigidbody_2d.hpp"
