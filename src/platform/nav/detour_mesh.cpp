#include "platform/nav/detour_mesh.hpp"

namespace skycar::nav {

DetourMesh::DetourMesh() {
  filter.setIncludeFlags(kWalkableFlag);
  filter.setExcludeFlags(0);
}

DetourMesh::~DetourMesh() {
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

dtPolyRef DetourMesh::nearest(Vec3 p, Vec3 half_extents, Vec3* point, bool* over_poly) const {
  dtPolyRef ref = 0;
  Vec3 found = p;
  bool over = false;
  if (dtStatusFailed(
          query->findNearestPoly(ptr(p), ptr(half_extents), &filter, &ref, ptr(found), &over)))
    return 0;
  if (ref && point) *point = found;
  if (ref && over_poly) *over_poly = over;
  return ref;
}

}  // namespace skycar::nav
