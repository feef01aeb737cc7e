#include "gameplay/level_clock.hpp"

#include <cmath>
#include <cstdlib>

namespace skycar {

std::string two_digits(int value) {
  std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

float round_half_even(float value) {
  float floor = std::floor(value);
  float fraction = value - floor;
  if (fraction > 0.5f) return floor + 1.f;
  if (fraction < 0.5f) return floor;
  return std::fmod(floor, 2.f) == 0.f ? floor : floor + 1.f;
}

ClockText clock_text(float time) {
  int minutes = static_cast<int>(std::floor(time / 60.f));
  // fmod keeps the sign of the time, as the count-down below zero expects.
  int seconds = static_cast<int>(round_half_even(std::fmod(time, 60.f)));
  return {two_digits(minutes), two_digits(seconds)};
}

}  // namespace skycar
