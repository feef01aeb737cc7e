#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/draw_list.hpp"

namespace skycar::render {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

// Triangles wound so that cross(b - a, c - a) points out of the shape.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

MeshData build_unit_mesh(Shape shape);

}  // namespace skycar::render
