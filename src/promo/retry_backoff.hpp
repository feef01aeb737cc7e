#pragma once

#include <optional>

namespace skycar::promo {

// Delays between tries of a failing download: the first retry after `first_seconds`, each
// later one twice as long up to `longest_seconds`, and no more tries once `max_tries` have
// failed. Counts only failures; the owner decides when a try starts.
class RetryBackoff {
 public:
  RetryBackoff(double first_seconds, double longest_seconds, int max_tries)
      : first_(first_seconds), longest_(longest_seconds), max_tries_(max_tries) {}

  // Records one failed try; the wait before the next one, or none when tries are used up.
  std::optional<double> failed();
  int failures() const { return failures_; }
  bool exhausted() const { return failures_ >= max_tries_; }

 private:
  double first_;
  double longest_;
  int max_tries_;
  int failures_ = 0;
  double next_delay_ = 0;
};

}  // namespace skycar::promo
