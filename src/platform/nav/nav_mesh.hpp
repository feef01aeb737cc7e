#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/nav/nav_geometry.hpp"
#include "platform/nav/nav_mesh_settings.hpp"

namespace skycar {

namespace nav {
struct DetourMesh;
}

// A path over the navigation mesh: the corners of the shortest way through its polygons,
// from the start point to the end point (both on the mesh).
struct NavPath {
  enum class Status {
    None,      // no path: a point is off the mesh or the mesh is empty
    Complete,  // ends at the requested destination
    Partial,   // the destination is unreachable; ends as close to it as the search got
  };
  Status status = Status::None;
  std::vector<Vec3> corners;

  bool found() const { return status != Status::None; }
  float length() const;
};

// A tiled Detour navigation mesh built from world geometry. An empty mesh answers every query
// with "not found".
class NavMesh {
 public:
  // How far from a point the nearest-point search looks by default.
  static constexpr Vec3 kDefaultSearchExtents{2.f, 4.f, 2.f};

  NavMesh();
  ~NavMesh();
  NavMesh(NavMesh&&) noexcept;
  NavMesh& operator=(NavMesh&&) noexcept;

  // Replaces the mesh. Returns false (and leaves the mesh empty) when the geometry has no
  // walkable surface or the build fails.
  bool build(const NavGeometry& geometry, const NavMeshSettings& settings = {});
  // Takes a mesh made elsewhere (a cached one) for these settings; false, empty, for null.
  bool adopt(std::unique_ptr<nav::DetourMesh> mesh, const NavMeshSettings& settings);
  void clear();

  bool empty() const;
  int tile_count() const;
  int polygon_count() const;
  const NavMeshSettings& settings() const { return settings_; }

  // The point of the mesh nearest to `p` within the box of `half_extents` around it.
  std::optional<Vec3> nearest_point(Vec3 p, Vec3 half_extents = kDefaultSearchExtents) const;
  // True when the mesh lies under or over `p` (horizontally inside a polygon) within
  // `vertical_tolerance`.
  bool is_on_mesh(Vec3 p, float vertical_tolerance = 0.5f) const;
  // Both ends are first moved to the nearest mesh point within the default search extents.
  NavPath find_path(Vec3 from, Vec3 to) const;

  // The Detour objects, for the agents of this module; null while empty.
  nav::DetourMesh* detour() const { return detour_.get(); }

 private:
  std::unique_ptr<nav::DetourMesh> detour_;
  NavMeshSettings settings_;
};

}  // namespace skycar
