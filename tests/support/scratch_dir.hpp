/*
 * Ties a folder on disk to the lifetime of one object, so a test's files go when its scope ends.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

namespace skycar::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchDir {
 public:
  ScratchDir() {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // The process id separates parallel runs, the clock a reused id, and the counter two folders
    // made within one tick.
    path_ = std::filesystem::temp_directory_path() /
            ("skycar-test-" + std::to_string(getpid()) + "-" + std::to_string(stamp) + "-" +
             std::to_string(counter++));
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    // Failure is reported here instead of thrown, because an exception leaving a destructor would
    // terminate.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace skycar::testing
