#pragma once

#include <array>

#include "platform/core/math.hpp"

namespace skycar::render {

// The six planes of a view volume, for throwing away shapes that cannot be seen.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& view_projection);

  // False only when the sphere lies wholly outside one of the planes.
  bool may_see(glm::vec3 centre, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_;  // xyz inward normal, w offset; normalised
};

}  // namespace skycar::render
