#include "platform/render/frustum.hpp"

namespace skycar::render {

Frustum::Frustum(const glm::mat4& m) {
  // Rows of the matrix added to and taken from the w row give the clip planes.
  glm::vec4 row[4];
  for (int i = 0; i < 4; ++i) row[i] = {m[0][i], m[1][i], m[2][i], m[3][i]};
  planes_ = {row[3] + row[0], row[3] - row[0], row[3] + row[1],
             row[3] - row[1], row[3] + row[2], row[3] - row[2]};
  for (glm::vec4& p : planes_) {
    float length = glm::length(glm::vec3(p));
    if (length > 0.f) p /= length;
  }
}

bool Frustum::may_see(glm::vec3 centre, float radius) const {
  for (const glm::vec4& p : planes_) {
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  }
  return true;
}

}  // namespace skycar::render
