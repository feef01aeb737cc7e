#pragma once

#include <functional>
#include <vector>

namespace skycar::sdk {

// Work the ad networks hand back to the game (load results, events, callbacks). It runs once a
// frame on the main thread, never inside the call that caused it, as with a real SDK.
class MainThreadQueue {
 public:
  void post(std::function<void()> task) { tasks_.push_back(std::move(task)); }
  // Runs what was posted before this call; anything posted meanwhile waits for the next run.
  void run();
  bool empty() const { return tasks_.empty(); }

 private:
  std::vector<std::function<void()>> tasks_;
};

}  // namespace skycar::sdk
