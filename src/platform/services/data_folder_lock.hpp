#pragma once

#include <filesystem>
#include <string>

namespace skycar {

// Keeps a second copy of the game off a data folder while this one runs: an advisory lock on
// "<folder>/skycar.lock", which the system drops when the process ends, however it ends.
class DataFolderLock {
 public:
  enum class State {
    Held,           // ours until this object goes
    HeldElsewhere,  // another process runs on the folder
    Unavailable,    // no lock file can be made (a read-only folder): played without one
  };

  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State state() const { return state_; }
  // Why the lock is not held, when it is not.
  const std::string& problem() const { return problem_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string problem_;
};

}  // namespace skycar
