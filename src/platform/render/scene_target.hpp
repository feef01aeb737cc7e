#pragma once

#include "platform/core/math.hpp"

namespace skycar::render {

// An off-screen framebuffer the scene is drawn into and then copied onto the window's own:
// multisampled at the window's size, or single-sampled at a share of it (a lighter load for
// a software renderer), scaled up to the window. It lets the window open once, single-sampled,
// and both be chosen after the renderer is known. Needs the GL context current for its whole
// life.
class SceneTarget {
 public:
  // `samples` is capped at what the driver offers; 0 or 1 draws single-sampled.
  explicit SceneTarget(int samples);
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // The share of the window's size the scene is drawn at, from 0.25 to 1; below 1 the scene
  // is never multisampled. Scaled up smoothly, or pixel by pixel: a software renderer copies
  // pixels in half the time it takes to smooth them.
  void set_scale(float scale, bool smooth = true);
  float scale() const { return scale_; }
  int samples() const { return scale_ < 1.f ? 0 : samples_; }

  // Binds the target for drawing, (re)made for the window's framebuffer size, and returns
  // the size to draw at; without a target to draw into (full size, single-sampled) the
  // window's own framebuffer stays bound and its size is returned.
  glm::ivec2 bind(glm::ivec2 window_size);
  bool bound() const { return bound_; }
  // Copies the drawn picture onto the window's framebuffer and binds that again.
  void resolve();

 private:
  void release();
  bool make(glm::ivec2 size, int samples);

  int samples_ = 0;
  float scale_ = 1.f;
  bool smooth_ = true;
  bool bound_ = false;
  glm::ivec2 size_{0};         // of the buffers
  glm::ivec2 window_size_{0};  // what they are copied onto
  int made_samples_ = 0;
  unsigned framebuffer_ = 0;
  unsigned colour_ = 0;
  unsigned depth_ = 0;
};

}  // namespace skycar::render
