/*
 * Gathers points, indexed meshes, boxes and ground rectangles into one flat triangle list and
 * tracks its bounding box. All shapes end in add_triangle, which stores three fresh vertices, so
 * triangles share none and the indices simply count upwards.
 */
#include "platform/nav/nav_geometry.hpp"

#include <algorithm>

namespace skycar {

int NavGeometry::add_vertex(Vec3 v) {
  if (vertices_.empty()) {
    // The first vertex replaces the zero bounds, which would otherwise stretch the box to the
    // origin.
    min_ = max_ = v;
  } else {
    min_ = glm::min(min_, v);
    max_ = glm::max(max_, v);
  }
  vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
  return static_cast<int>(vertices_.size() / 3 - 1);
}

void NavGeometry::add_triangle(Vec3 a, Vec3 b, Vec3 c) {
  int i = add_vertex(a);
  add_vertex(b);
  add_vertex(c);
  indices_.insert(indices_.end(), {i, i + 1, i + 2});
}

void NavGeometry::add_mesh(std::span<const Vec3> vertices, std::span<const int> indices) {
  const int n = static_cast<int>(vertices.size());
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    int a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= n) continue;
    add_triangle(vertices[a], vertices[b], vertices[c]);
  }
}

namespace {

// One face as two triangles; cross(u, v) is the outward normal n.
void add_face(NavGeometry& g, Vec3 base, Vec3 u, Vec3 v) {
  Vec3 p0 = base - u - v, p1 = base + u - v, p2 = base + u + v, p3 = base - u + v;
  g.add_triangle(p0, p1, p2);
  g.add_triangle(p0, p2, p3);
}

}  // namespace

// Opposite faces swap their two edge vectors, which flips the normal: y × z gives +x, z × y gives
// -x.
void NavGeometry::add_box(Vec3 center, Vec3 half_extents, Quat rotation) {
  const Vec3 x = rotation * Vec3(half_extents.x, 0.f, 0.f);
  const Vec3 y = rotation * Vec3(0.f, half_extents.y, 0.f);
  const Vec3 z = rotation * Vec3(0.f, 0.f, half_extents.z);
  add_face(*this, center + x, y, z);
  add_face(*this, center - x, z, y);
  add_face(*this, center + y, z, x);
  add_face(*this, center - y, x, z);
  add_face(*this, center + z, x, y);
  add_face(*this, center - z, y, x);
}

void NavGeometry::add_ground(Vec3 center, float size_x, float size_z) {
  // z × x is +y, so the rectangle faces up and counts as walkable.
  add_face(*this, center, Vec3(0.f, 0.f, size_z * 0.5f), Vec3(size_x * 0.5f, 0.f, 0.f));
}

}  // namespace skycar
