#pragma once

#include <string_view>

#include "platform/core/math.hpp"

namespace skycar::render {

// A linked vertex + fragment shader pair. Throws std::runtime_error with the driver's log when
// either stage fails to compile or the pair fails to link.
class GlProgram {
 public:
  GlProgram(std::string_view vertex_source, std::string_view fragment_source);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void use() const;
  int uniform(const char* name) const;  // -1 when the shader does not use it

  void set(int location, const glm::mat4& m) const;
  void set(int location, glm::vec3 v) const;
  void set(int location, glm::vec2 v) const;
  void set(int location, int v) const;

 private:
  unsigned id_ = 0;
};

}  // namespace skycar::render
