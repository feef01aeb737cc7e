#include "app/quit_signals.hpp"

#include <pthread.h>

#include <ctime>

namespace skycar {

QuitSignals::QuitSignals() {
  sigemptyset(&quit_);
  sigaddset(&quit_, SIGTERM);
  sigaddset(&quit_, SIGINT);
  pthread_sigmask(SIG_BLOCK, &quit_, &previous_);
}

// A signal nobody asked about yet goes through now, after the game's last save.
QuitSignals::~QuitSignals() {
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

int QuitSignals::received() {
  if (received_ != 0) return received_;
  sigset_t pending;
  if (sigpending(&pending) != 0) return 0;
  if (!sigismember(&pending, SIGTERM) && !sigismember(&pending, SIGINT)) return 0;
  const timespec now{0, 0};
  const int signal = sigtimedwait(&quit_, nullptr, &now);
  if (signal > 0) received_ = signal;
  return received_;
}

}  // namespace skycar
