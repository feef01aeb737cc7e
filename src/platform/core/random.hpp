#pragma once

#include <cstdint>
#include <random>

namespace skycar {

// The engine's seeded random source; headless runs seed it so scripts replay the same way.
class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
  void reseed(std::uint32_t seed) { engine_.seed(seed); }

  // Integer in [min, max); min when the range is empty.
  int range(int min, int max_exclusive);
  // Integer in [min, max], both ends included.
  int range_inclusive(int min, int max);
  // Float in [min, max], both ends included.
  float range(float min, float max);
  float value() { return range(0.f, 1.f); }

 private:
  std::mt19937 engine_;
};

}  // namespace skycar
