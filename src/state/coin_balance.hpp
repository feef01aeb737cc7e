#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace skycar {

// The coin balance after adding `amount` (negative to spend), held at the ends of the 32-bit
// range instead of wrapping round: a rich player's reward leaves the balance at its maximum.
inline int add_coins(int balance, int amount) {
  const std::int64_t sum = std::int64_t{balance} + amount;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
}

}  // namespace skycar
