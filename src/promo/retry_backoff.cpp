/*
 * Doubles the wait per failure: RetryBackoff(2, 10, 5) gives 2, 4, 8, 10, then none.
 */
#include "promo/retry_backoff.hpp"

#include <algorithm>

namespace skycar::promo {

std::optional<double> RetryBackoff::failed() {
  ++failures_;
  if (exhausted()) return std::nullopt;
  next_delay_ = failures_ == 1 ? first_ : std::min(next_delay_ * 2, longest_);
  return next_delay_;
}

}  // namespace skycar::promo
