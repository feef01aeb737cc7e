#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gameplay/level_scope.hpp"
#include "platform/core/engine.hpp"

namespace skycar {

class LevelOutcome;

// The level's clock: counts up in a challenge level and down in free mode, where running out
// ends the level through the outcome.
class LevelClock : public Behaviour<LevelClock> {
 public:
  static constexpr std::string_view kClassName = "LevelClock";
  static void reflect(Reflect<LevelClock>& r);

  Ref<LevelOutcome> outcome;

  void tick(float dt);

 private:
  LevelScopeLookup lookup_;
  bool reported_missing_outcome_ = false;
};

// The level clock as the HUD shows it: whole minutes floored, the rest of the minute rounded
// to the nearest second (halves to even), each at least two digits. Because one part is
// floored and the other rounded, the last half second of a minute reads 60 (59.6 s: 00:60).
struct ClockText {
  std::string minutes;
  std::string seconds;
};

ClockText clock_text(float time);

// At least two digits, a minus sign in front of negative numbers (-1 gives -01).
std::string two_digits(int value);

// Nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
float round_half_even(float value);

}  // namespace skycar
