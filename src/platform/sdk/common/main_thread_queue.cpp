/*
 * Detaches the whole batch first, so a task may post safely mid-loop.
 */
#include "platform/sdk/common/main_thread_queue.hpp"

#include <utility>

namespace skycar::sdk {

void MainThreadQueue::run() {
  auto tasks = std::exchange(tasks_, {});
  for (auto& task : tasks) task();
}

}  // namespace skycar::sdk
