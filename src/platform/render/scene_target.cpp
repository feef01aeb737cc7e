/*
 * Manages an off-screen framebuffer that a frame is drawn into and then copied from. Each frame
 * calls bind(), draws at the size it returns, then calls resolve(); the buffers are rebuilt only
 * when their size or sample count changes. If they cannot be built, bind() gives up one setting
 * and that frame goes straight to the window.
 */
#include "platform/render/scene_target.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/gl.hpp"

namespace skycar::render {

// One sample is the same as none, so anything below 2 becomes 0; asking for 8 where the driver
// offers 4 gives 4.
SceneTarget::SceneTarget(int samples) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  samples_ = std::min(samples, static_cast<int>(most));
  if (samples_ < 2) samples_ = 0;
}

SceneTarget::~SceneTarget() {
  release();
}

void SceneTarget::set_scale(float scale, bool smooth) {
  scale_ = std::clamp(scale, 0.25f, 1.f);
  smooth_ = smooth;
}

// Zeroing the ids and size makes a repeated call harmless and forces the next off-screen bind() to
// build again.
void SceneTarget::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = colour_ = depth_ = 0;
  size_ = {0, 0};
  made_samples_ = 0;
}

// Success leaves the new framebuffer bound; failure binds the window's and leaves nothing
// allocated.
bool SceneTarget::make(glm::ivec2 size, int samples) {
  release();
  auto storage = [&](GLenum format) {
    if (samples > 0)
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    else
      glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
  };
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  storage(GL_RGBA8);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  storage(GL_DEPTH24_STENCIL8);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    release();
    return false;
  }
  size_ = size;
  made_samples_ = samples;
  return true;
}

glm::ivec2 SceneTarget::bind(glm::ivec2 window_size) {
  bound_ = false;
  window_size_ = window_size;
  const int samples = this->samples();
  if (window_size.x <= 0 || window_size.y <= 0 || (samples == 0 && scale_ >= 1.f))
    return window_size;
  // A 1280 by 720 window at scale 0.5 gives 640 by 360. The floor of 1 keeps a tiny window from
  // rounding to an empty buffer.
  glm::ivec2 size =
      scale_ >= 1.f
          ? window_size
          : glm::max(glm::ivec2(1), glm::ivec2(glm::round(glm::vec2(window_size) * scale_)));
  if ((size != size_ || samples != made_samples_) && !make(size, samples)) {
    if (samples > 0)
      samples_ = 0;  // this driver cannot multisample: single-sampled from now on
    else
      scale_ = 1.f;  // nor draw off screen: at full size
    return window_size;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  bound_ = true;
  return size_;
}

void SceneTarget::resolve() {
  if (!bound_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Multisampled buffers always match the window's size, so they take the GL_NEAREST path;
  // smoothing applies only when the picture is really resized.
  const bool smooth = smooth_ && size_ != window_size_;
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, window_size_.x, window_size_.y,
                    GL_COLOR_BUFFER_BIT, smooth ? GL_LINEAR : GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  bound_ = false;
}

}  // namespace skycar::render
