#pragma once

#include "platform/core/math.hpp"

namespace skycar::render {

// An off-screen multisampled framebuffer the scene is drawn into and then resolved onto the
// window's own. It lets the window open once, single-sampled, and multisampling be chosen
// after the renderer is known. Needs the GL context current for its whole life.
class MultisampleTarget {
 public:
  // `samples` is capped at what the driver offers; 0 or 1 leaves the target unused.
  explicit MultisampleTarget(int samples);
  ~MultisampleTarget();
  MultisampleTarget(const MultisampleTarget&) = delete;
  MultisampleTarget& operator=(const MultisampleTarget&) = delete;

  int samples() const { return samples_; }
  // Binds the target for drawing, (re)made at the framebuffer's size; false when unused.
  bool bind(glm::ivec2 size);
  // Copies the drawn picture onto the window's framebuffer and binds that again.
  void resolve();

 private:
  void release();

  int samples_ = 0;
  glm::ivec2 size_{0};
  unsigned framebuffer_ = 0;
  unsigned colour_ = 0;
  unsigned depth_ = 0;
};

}  // namespace skycar::render
