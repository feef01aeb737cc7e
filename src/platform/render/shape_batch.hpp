#pragma once

#include <cstddef>

#include "platform/core/math.hpp"
#include "platform/render/unit_mesh.hpp"

namespace skycar::render {

// What each drawn copy of a shape needs, laid out as the vertex shader reads it.
struct ShapeInstance {
  glm::mat4 world;
  glm::mat3 normal_matrix;
  glm::vec4 colour;
};

// One unit mesh on the GPU with its own vertex array and a stream of per-copy data, so every
// copy of the shape in a view goes out in one instanced call.
class ShapeBatch {
 public:
  explicit ShapeBatch(const MeshData& mesh);
  ~ShapeBatch();
  ShapeBatch(const ShapeBatch&) = delete;
  ShapeBatch& operator=(const ShapeBatch&) = delete;

  void draw(const ShapeInstance* instances, std::size_t count);
  std::size_t triangle_count() const { return index_count_ / 3; }

 private:
  unsigned vao_ = 0;
  unsigned vertex_buffer_ = 0;
  unsigned index_buffer_ = 0;
  unsigned instance_buffer_ = 0;
  std::size_t index_count_ = 0;
  std::size_t instance_capacity_ = 0;
};

}  // namespace skycar::render
