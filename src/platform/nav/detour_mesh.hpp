#pragma once

// Private to the navigation module: the Detour objects behind a NavMesh.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

#include "platform/core/math.hpp"

namespace skycar::nav {

// Polygon flag every walkable polygon carries; the query filter includes it.
inline constexpr unsigned short kWalkableFlag = 0x01;
// Search nodes of the shared query: enough for paths across a city of a few hundred metres.
inline constexpr int kQueryNodes = 4096;

struct DetourMesh {
  DetourMesh();
  ~DetourMesh();
  DetourMesh(const DetourMesh&) = delete;
  DetourMesh& operator=(const DetourMesh&) = delete;

  // The polygon nearest to `p` in the box of `half_extents`; 0 when none.
  dtPolyRef nearest(Vec3 p, Vec3 half_extents, Vec3* point = nullptr,
                    bool* over_poly = nullptr) const;
  // As nearest, among the polygons of one island only.
  dtPolyRef nearest_on_island(Vec3 p, Vec3 half_extents, int island, Vec3* point) const;

  // The connected part of the mesh a polygon belongs to: no path joins two islands. -1 for a
  // polygon the mesh doesn't hold. Labelled once the mesh has all its tiles.
  int island(dtPolyRef ref) const;
  void label_islands();
  // Once every tile is in: makes the query and labels the islands. False without memory.
  bool finish();

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;

 private:
  void flood_island(dtPolyRef start, int island);

  std::vector<std::vector<int>> islands_;  // by tile index, then polygon index
};

inline const float* ptr(const Vec3& v) {
  return &v.x;
}
inline float* ptr(Vec3& v) {
  return &v.x;
}
inline Vec3 vec(const float* f) {
  return {f[0], f[1], f[2]};
}

}  // namespace skycar::nav
