#pragma once

#include <csignal>

namespace skycar {

// SIGTERM and SIGINT (a desktop session logging out, Ctrl+C) held back while this exists, so
// they never kill the game half way through a save: the game asks once a frame whether one
// came and ends through its normal exit. Made before any thread starts, so every thread of the
// game holds them back too; the previous mask comes back at the end, when one that came since
// the last question takes its usual effect.
class QuitSignals {
 public:
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // The signal that asked the game to end, 0 while none has.
  int received();

 private:
  sigset_t quit_{};
  sigset_t previous_{};
  int received_ = 0;
};

}  // namespace skycar
