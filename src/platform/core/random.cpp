#include "platform/core/random.hpp"

namespace skycar {

int Random::range(int min, int max_exclusive) {
  if (max_exclusive <= min) return min;
  return range_inclusive(min, max_exclusive - 1);
}

int Random::range_inclusive(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max);
  return d(engine_);
}

float Random::range(float min, float max) {
  if (max <= min) return min;
  // Draw on a fine integer lattice so that both ends can come up.
  constexpr std::uint32_t kSteps = 1u << 24;
  std::uniform_int_distribution<std::uint32_t> d(0, kSteps);
  float t = static_cast<float>(d(engine_)) / static_cast<float>(kSteps);
  return min + (max - min) * t;
}

}  // namespace skycar
