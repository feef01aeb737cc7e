/*
 * Owns one Detour mesh and answers point, on-mesh and path queries against it. Building and
 * adopting both replace the mesh and record the settings even if the result is null, and a null
 * mesh is what the queries test for first. A path query snaps both ends to the mesh, asks Detour
 * for a corridor of polygons, then pulls that corridor into straight corners.
 */
#include "platform/nav/nav_mesh.hpp"

#include <cmath>

#include "platform/nav/detour_mesh.hpp"
#include "platform/nav/nav_mesh_builder.hpp"

namespace skycar {
namespace {

// Limits both the corridor and the corner list, and sizes the stack arrays in find_path.
constexpr int kMaxPathPolys = 1024;

}  // namespace

// Corners A, B, C give |AB| + |BC|; with no corner or one the loop never runs and the length is 0.
float NavPath::length() const {
  float total = 0.f;
  for (std::size_t i = 1; i < corners.size(); ++i)
    total += glm::distance(corners[i - 1], corners[i]);
  return total;
}

// Defaulted here because the header only forward-declares DetourMesh, and unique_ptr needs the
// complete type to delete it.
NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

bool NavMesh::build(const NavGeometry& geometry, const NavMeshSettings& settings) {
  settings_ = settings;
  // The previous mesh is destroyed here, so pointers taken earlier from detour() go stale.
  detour_ = nav::build_detour_mesh(geometry, settings);
  return detour_ != nullptr;
}

bool NavMesh::adopt(std::unique_ptr<nav::DetourMesh> mesh, const NavMeshSettings& settings) {
  settings_ = settings;
  detour_ = std::move(mesh);
  return detour_ != nullptr;
}

void NavMesh::clear() {
  detour_.reset();
}

bool NavMesh::empty() const {
  return detour_ == nullptr;
}

int NavMesh::tile_count() const {
  if (!detour_) return 0;
  const dtNavMesh& m = *detour_->mesh;
  int count = 0;
  // getMaxTiles counts slots, and a slot without a header holds no tile.
  for (int i = 0; i < m.getMaxTiles(); ++i)
    if (const dtMeshTile* t = m.getTile(i); t && t->header) ++count;
  return count;
}

int NavMesh::polygon_count() const {
  if (!detour_) return 0;
  const dtNavMesh& m = *detour_->mesh;
  int count = 0;
  for (int i = 0; i < m.getMaxTiles(); ++i)
    if (const dtMeshTile* t = m.getTile(i); t && t->header) count += t->header->polyCount;
  return count;
}

std::optional<Vec3> NavMesh::nearest_point(Vec3 p, Vec3 half_extents) const {
  if (!detour_) return std::nullopt;
  Vec3 found;
  if (!detour_->nearest(p, half_extents, &found)) return std::nullopt;
  return found;
}

bool NavMesh::is_on_mesh(Vec3 p, float vertical_tolerance) const {
  if (!detour_) return false;
  constexpr float kHorizontal = 0.05f;
  Vec3 found;
  bool over = false;
  if (!detour_->nearest(p, {kHorizontal, vertical_tolerance, kHorizontal}, &found, &over))
    return false;
  return over && std::abs(found.y - p.y) <= vertical_tolerance;
}

NavPath NavMesh::find_path(Vec3 from, Vec3 to) const {
  NavPath out;
  if (!detour_) return out;
  const nav::DetourMesh& d = *detour_;
  Vec3 start, end;
  dtPolyRef start_ref = d.nearest(from, kDefaultSearchExtents, &start);
  dtPolyRef end_ref = d.nearest(to, kDefaultSearchExtents, &end);
  if (!start_ref || !end_ref) return out;

  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  dtStatus status = d.query->findPath(start_ref, end_ref, nav::ptr(start), nav::ptr(end), &d.filter,
                                      polys, &npolys, kMaxPathPolys);
  if (dtStatusFailed(status) || npolys == 0) return out;
  // The corridor stops short when the goal cannot be reached, or when it needs more than
  // kMaxPathPolys polygons. The end is then pulled onto the last polygon reached, so the corners
  // finish there.
  const bool partial = polys[npolys - 1] != end_ref;
  if (partial) d.query->closestPointOnPoly(polys[npolys - 1], nav::ptr(to), nav::ptr(end), nullptr);

  float corners[kMaxPathPolys * 3];
  int ncorners = 0;
  d.query->findStraightPath(nav::ptr(start), nav::ptr(end), polys, npolys, corners, nullptr,
                            nullptr, &ncorners, kMaxPathPolys);
  if (ncorners == 0) return out;
  out.corners.reserve(static_cast<std::size_t>(ncorners));
  for (int i = 0; i < ncorners; ++i) out.corners.push_back(nav::vec(&corners[i * 3]));
  out.status = partial ? NavPath::Status::Partial : NavPath::Status::Complete;
  return out;
}

}  // namespace skycar
