#pragma once

#include <optional>

#include "platform/core/math.hpp"
#include "platform/render/camera.hpp"

namespace skycar::render {

struct DirectionalLight {
  glm::vec3 direction{-0.4f, -1.f, 0.3f};  // the way the light travels; need not be unit
  glm::vec3 colour{0.75f, 0.75f, 0.7f};
  glm::vec3 ambient{0.35f, 0.37f, 0.4f};
};

// Linear distance fog: nothing nearer than start, only fog from end on.
struct Fog {
  bool enabled = false;
  glm::vec3 colour{0.7f, 0.8f, 0.9f};
  float start = 50.f;
  float end = 300.f;
};

// One look at the world: the main view fills the window, a minimap is a second view in a corner.
struct View {
  Camera camera;
  Viewport viewport;
  DirectionalLight light;
  Fog fog;
  // Fills the viewport first when set; otherwise the view draws over what is there.
  std::optional<glm::vec4> clear_colour;
};

}  // namespace skycar::render
