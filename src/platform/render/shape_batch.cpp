/*
 * Keeps one mesh in static GPU buffers and draws many copies of it with a single instanced call.
 * The constructor records the buffers and attribute layout in a vertex array, so draw() has only
 * to bind that, refill the instance buffer and issue the call. Construction, drawing and
 * destruction all need the GL context to be current.
 */
#include "platform/render/shape_batch.hpp"

#include <cstdint>

#include "platform/render/gl.hpp"

namespace skycar::render {

namespace {

// Attribute locations shared with the shaders in renderer.cpp.
constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
// A matrix attribute takes one location per column, so the next free location after the 4x4 matrix
// is 2 + 4 = 6, and after the 3x3 one 6 + 3 = 9.
constexpr GLuint kWorld = 2;         // four columns: 2..5
constexpr GLuint kNormalMatrix = 6;  // three columns: 6..8
constexpr GLuint kColour = 9;

// With a buffer bound to GL_ARRAY_BUFFER, GL reads the pointer argument as a byte offset into that
// buffer.
void* offset(std::size_t bytes) {
  return reinterpret_cast<void*>(bytes);
}

void instance_attribute(GLuint location, GLint components, std::size_t byte_offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                        offset(byte_offset));
  // A divisor of 1 advances the attribute once per instance instead of once per vertex.
  glVertexAttribDivisor(location, 1);
}

}  // namespace

ShapeBatch::ShapeBatch(const MeshData& mesh) : index_count_(mesh.indices.size()) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);

  glGenBuffers(1, &vertex_buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        offset(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        offset(offsetof(MeshVertex, normal)));

  glGenBuffers(1, &index_buffer_);
  // The element buffer binding is stored in the vertex array, so this must happen while vao_ is
  // bound; draw() relies on it and does not bind the indices again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);

  glGenBuffers(1, &instance_buffer_);
  // No storage is allocated yet. The attribute pointers remember the buffer's name rather than its
  // store, so they stay valid when draw() allocates or replaces the store.
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
  for (GLuint c = 0; c < 4; ++c) {
    instance_attribute(kWorld + c, 4, offsetof(ShapeInstance, world) + c * sizeof(glm::vec4));
  }
  for (GLuint c = 0; c < 3; ++c) {
    instance_attribute(kNormalMatrix + c, 3,
                       offsetof(ShapeInstance, normal_matrix) + c * sizeof(glm::vec3));
  }
  instance_attribute(kColour, 4, offsetof(ShapeInstance, colour));

  glBindVertexArray(0);
}

ShapeBatch::~ShapeBatch() {
  glDeleteBuffers(1, &instance_buffer_);
  glDeleteBuffers(1, &index_buffer_);
  glDeleteBuffers(1, &vertex_buffer_);
  glDeleteVertexArrays(1, &vao_);
}

void ShapeBatch::draw(const ShapeInstance* instances, std::size_t count) {
  if (count == 0) return;
  glBindVertexArray(vao_);
  // The array buffer binding is not part of the vertex array, so it has to be set again before the
  // upload.
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
  auto bytes = GLsizeiptr(count * sizeof(ShapeInstance));
  // Capacity counts instances and never shrinks. After a draw of 100, a draw of 40 allocates room
  // for 100 again and fills the first 40; a draw of 150 raises the capacity to 150.
  if (count > instance_capacity_) {
    instance_capacity_ = count;
    glBufferData(GL_ARRAY_BUFFER, bytes, instances, GL_STREAM_DRAW);
  } else {
    // Orphan the old store so the driver need not wait for the previous draw to finish with it.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instance_capacity_ * sizeof(ShapeInstance)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances);
  }
  glDrawElementsInstanced(GL_TRIANGLES, GLsizei(index_count_), GL_UNSIGNED_INT, nullptr,
                          GLsizei(count));
  glBindVertexArray(0);
}

}  // namespace skycar::render
