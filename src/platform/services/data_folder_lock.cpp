/*
 * Tries once, on construction, to lock a file in the folder and records the outcome; the open
 * descriptor carries the lock.
 */
#include "platform/services/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace skycar {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  std::error_code error;
  // The error is not examined here: if the folder is unusable, opening the file fails and gives
  // the reason.
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path file = folder / "skycar.lock";
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    problem_ = "cannot open " + file.string() + " (" + std::strerror(errno) + ")";
    return;
  }
  // LOCK_NB makes a lock held elsewhere fail at once instead of waiting.
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    return;
  }
  // Saved before later calls can overwrite errno.
  const int code = errno;
  state_ = code == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
  problem_ = code == EWOULDBLOCK
                 ? "another copy of the game is using " + folder.string()
                 : "cannot lock " + file.string() + " (" + std::strerror(code) + ")";
  ::close(fd_);
  fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
  // Closing the descriptor releases the lock; the file itself stays.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace skycar
