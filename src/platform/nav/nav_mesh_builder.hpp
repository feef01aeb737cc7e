#pragma once

// Private to the navigation module: Recast voxelisation into Detour tiles.
#include <cstdint>
#include <memory>

#include "platform/nav/detour_mesh.hpp"
#include "platform/nav/nav_geometry.hpp"
#include "platform/nav/nav_mesh_settings.hpp"

namespace skycar::nav {

// Part of the key of every cached mesh: raise it whenever the builder's output changes, so
// meshes cut by an older builder are rebuilt.
inline constexpr std::uint32_t kBuilderVersion = 1;

// A tiled mesh over the geometry's bounds; null when nothing walkable came out of it.
std::unique_ptr<DetourMesh> build_detour_mesh(const NavGeometry& geometry,
                                              const NavMeshSettings& settings);

// Set to a count from 1 to 8, the mesh is built on that many threads (at most one a tile)
// whatever the machine and the mesh's size: the tests build the same mesh on 1 and on 8.
inline constexpr const char* kBuildThreadsVariable = "SKYCAR_NAV_BUILD_THREADS";

// How many threads a build of `tiles` tiles runs on (the calling one included).
int build_thread_count(int tiles);

}  // namespace skycar::nav
