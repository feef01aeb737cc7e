#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/math.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/view.hpp"

namespace skycar::render {

struct RenderStats {
  std::size_t draw_calls = 0;
  std::size_t instances = 0;
  std::size_t triangles = 0;
  std::size_t culled = 0;  // items wholly outside their view
};

// Draws lists of unit shapes with one directional light, ambient light and distance fog.
// Needs the window's GL context to be current for its whole life.
class Renderer {
 public:
  Renderer();  // throws std::runtime_error when the shaders do not build
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Starts a frame: clears the whole framebuffer and resets the stats.
  void begin_frame(glm::ivec2 framebuffer_size, glm::vec4 clear_colour);
  // Draws the list as seen by the view, inside its viewport only. Call once per view.
  void draw(const DrawList& list, const View& view);

  // Blocks until the GPU has finished every command so far (benchmarks, timing).
  void finish() const;

  const RenderStats& stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace skycar::render
