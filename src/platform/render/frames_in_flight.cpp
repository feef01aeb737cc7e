#include "platform/render/frames_in_flight.hpp"

#include <cstdint>

#include "platform/render/gl.hpp"

namespace skycar::render {

namespace {

// A frame the GPU has not finished in this long is waited for no more: the limit is about
// memory and latency, never worth a frozen window.
constexpr std::uint64_t kWaitNanoseconds = 1'000'000'000;

GLsync as_sync(void* fence) {
  return static_cast<GLsync>(fence);
}

}  // namespace

FramesInFlight::~FramesInFlight() {
  for (void* fence : fences_) glDeleteSync(as_sync(fence));
}

void FramesInFlight::frame_submitted() {
  if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) fences_.push_back(fence);
  while (fences_.size() > limit_) {
    GLsync oldest = as_sync(fences_.front());
    glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
    glDeleteSync(oldest);
    fences_.pop_front();
  }
}

}  // namespace skycar::render
