/*
 * Keeps a multisampled colour and depth-stencil buffer behind one framebuffer object and copies
 * its picture to the window. A frame calls bind(), draws, then calls resolve(), which is meant
 * only for frames where bind() returned true. samples_ at 0 switches the whole thing off, and
 * size_ records what size the buffers were made for.
 */
#include "platform/render/multisample_target.hpp"

#include <algorithm>

#include "platform/render/gl.hpp"

namespace skycar::render {

MultisampleTarget::MultisampleTarget(int samples) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  samples_ = std::min(samples, static_cast<int>(most));
  // One sample gives no smoothing, so it counts as off: asking for 4 with a driver limit of 1 ends
  // at 0.
  if (samples_ < 2) samples_ = 0;
}

MultisampleTarget::~MultisampleTarget() {
  release();
}

void MultisampleTarget::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = colour_ = depth_ = 0;
  // Zero matches no size bind() accepts, so the next bind() builds the buffers again.
  size_ = {0, 0};
}

bool MultisampleTarget::bind(glm::ivec2 size) {
  if (samples_ == 0 || size.x <= 0 || size.y <= 0) return false;
  if (size != size_) {
    release();
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size.x, size.y);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, size.x,
                                     size.y);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      release();
      samples_ = 0;  // this driver cannot: draw single-sampled from now on
      return false;
    }
    size_ = size;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

void MultisampleTarget::resolve() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Source and destination rectangles must be equal in size when resolving samples. An enabled
  // scissor test would clip the copy.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace skycar::render
