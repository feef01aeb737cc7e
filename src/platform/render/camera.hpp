#pragma once

#include <optional>

#include "platform/core/math.hpp"

namespace skycar::render {

// A camera in world terms: it looks along its rotated +Z with its +X on the right of the screen.
struct Camera {
  glm::vec3 position{0.f, 0.f, 0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  float fov_y_degrees = 60.f;
  float near_plane = 0.3f;
  float far_plane = 1000.f;
  // Orthographic cameras (a top-down minimap) show ortho_half_height world units above and
  // below the centre of the view.
  bool orthographic = false;
  float ortho_half_height = 50.f;
};

// A rectangle of the framebuffer in pixels, measured from its top-left corner.
struct Viewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  static Viewport full(glm::ivec2 size) { return {0, 0, size.x, size.y}; }
  float aspect() const { return height > 0 ? float(width) / float(height) : 1.f; }
};

// World to camera space, kept left-handed: +X right, +Y up, +Z into the screen.
glm::mat4 view_matrix(const Camera& camera);
// Camera space to clip space, for OpenGL's -1..1 depth range.
glm::mat4 projection_matrix(const Camera& camera, float aspect);

// Where a world point lands in the viewport, in framebuffer pixels from the top-left corner;
// empty when the point is behind the camera.
std::optional<glm::vec2> world_to_screen(const Camera& camera, const Viewport& viewport,
                                         glm::vec3 point);

}  // namespace skycar::render
