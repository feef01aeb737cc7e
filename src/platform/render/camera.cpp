/*
 * Builds the left-handed view and projection matrices of a camera, and chains the two to place a
 * world point in a viewport.
 */
#include "platform/render/camera.hpp"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace skycar::render {

glm::mat4 view_matrix(const Camera& camera) {
  glm::mat4 world = glm::translate(glm::mat4(1.f), camera.position) *
                    glm::mat4_cast(glm::normalize(camera.rotation));
  return glm::inverse(world);
}

glm::mat4 projection_matrix(const Camera& camera, float aspect) {
  if (camera.orthographic) {
    float h = camera.ortho_half_height;
    float w = h * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, camera.near_plane, camera.far_plane);
  }
  return glm::perspectiveLH_NO(glm::radians(camera.fov_y_degrees), aspect, camera.near_plane,
                               camera.far_plane);
}

std::optional<glm::vec2> world_to_screen(const Camera& camera, const Viewport& viewport,
                                         glm::vec3 point) {
  glm::vec4 eye = view_matrix(camera) * glm::vec4(point, 1.f);
  // Tested before the divide: in perspective clip.w equals eye.z, so a point in the camera's own
  // plane would divide by zero. Points outside the viewport or past the far plane still get a
  // position.
  if (eye.z <= 0.f) return std::nullopt;
  glm::vec4 clip = projection_matrix(camera, viewport.aspect()) * eye;
  glm::vec2 ndc = glm::vec2(clip.x, clip.y) / clip.w;
  // NDC y grows upwards and pixels grow downwards, hence 1 - y: in an 800x600 viewport at 0,0, NDC
  // (0, 0.5) lands at (400, 150).
  return glm::vec2(float(viewport.x) + (ndc.x + 1.f) * 0.5f * float(viewport.width),
                   float(viewport.y) + (1.f - ndc.y) * 0.5f * float(viewport.height));
}

}  // namespace skycar::render
