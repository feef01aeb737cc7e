#pragma once

#include <cstddef>
#include <deque>

namespace skycar::render {

// Keeps the CPU at most a few frames ahead of the GPU. Without it a driver that queues every
// frame it is handed (Mesa's software rasteriser does, when nothing waits for the display)
// keeps each queued frame's binned geometry in memory and shows the player old frames.
// Needs the window's GL context current for its whole life.
class FramesInFlight {
 public:
  explicit FramesInFlight(std::size_t limit = 2) : limit_(limit) {}
  ~FramesInFlight();
  FramesInFlight(const FramesInFlight&) = delete;
  FramesInFlight& operator=(const FramesInFlight&) = delete;

  // Marks the end of a frame's commands; waits while more than the limit are still unfinished.
  void frame_submitted();
  std::size_t pending() const { return fences_.size(); }

 private:
  std::size_t limit_;
  std::deque<void*> fences_;  // GLsync, oldest first
};

}  // namespace skycar::render
