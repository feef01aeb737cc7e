#pragma once

// Everything a game component needs from the navigation layer.
#include "platform/nav/nav_geometry.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/nav/nav_mesh_agent.hpp"
#include "platform/nav/nav_mesh_cache.hpp"
#include "platform/nav/nav_mesh_system.hpp"
