#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/core/math.hpp"

namespace skycar {

// Triangle soup a navigation mesh is built from, in world space. A triangle (a, b, c) faces
// along cross(b - a, c - a); only faces pointing up within the slope limit are walkable. Boxes
// and ground rectangles are added with outward-facing triangles.
class NavGeometry {
 public:
  void add_triangle(Vec3 a, Vec3 b, Vec3 c);
  // Indexed triangles; every index must lie inside `vertices`. Incomplete trailing triangles
  // and out-of-range indices are skipped.
  void add_mesh(std::span<const Vec3> vertices, std::span<const int> indices);
  // A box of half-sizes `half_extents` around `center`, turned by `rotation`.
  void add_box(Vec3 center, Vec3 half_extents, Quat rotation = kIdentity);
  // A flat rectangle facing up, centred on `center`, `size_x` by `size_z`.
  void add_ground(Vec3 center, float size_x, float size_z);

  bool empty() const { return indices_.empty(); }
  std::size_t triangle_count() const { return indices_.size() / 3; }
  const std::vector<float>& vertices() const { return vertices_; }  // x, y, z per vertex
  const std::vector<int>& indices() const { return indices_; }      // three per triangle
  Vec3 bounds_min() const { return min_; }
  Vec3 bounds_max() const { return max_; }

 private:
  int add_vertex(Vec3 v);

  std::vector<float> vertices_;
  std::vector<int> indices_;
  Vec3 min_{0.f};
  Vec3 max_{0.f};
};

}  // namespace skycar
