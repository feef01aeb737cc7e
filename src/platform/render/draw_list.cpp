/*
 * Builds a transform matrix that scales a point first, then rotates it, then moves it.
 */
#include "platform/render/draw_list.hpp"

#include <glm/ext/matrix_transform.hpp>

namespace skycar::render {

glm::mat4 trs(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
  return glm::scale(glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(rotation), scale);
}

}  // namespace skycar::render
