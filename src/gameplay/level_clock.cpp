/*
 * Advances the session's time by the given step, up or down by game mode, and turns it into the
 * text kept in the game state and shown on the HUD. LevelClock has no update of its own, so its
 * caller must drive tick.
 */
#include "gameplay/level_clock.hpp"

#include <cmath>
#include <cstdlib>

#include "gameplay/level_outcome.hpp"
#include "state/game_objects_container.hpp"
#include "state/game_state_handler.hpp"
#include "state/level_session.hpp"

namespace skycar {

std::string two_digits(int value) {
  // Widened before abs, because the magnitude of the smallest int does not fit in an int.
  std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

float round_half_even(float value) {
  float floor = std::floor(value);
  float fraction = value - floor;
  if (fraction > 0.5f) return floor + 1.f;
  if (fraction < 0.5f) return floor;
  // Exactly halfway: an even floor is kept and an odd one steps up, so -2.5 (floor -3) gives -2.
  return std::fmod(floor, 2.f) == 0.f ? floor : floor + 1.f;
}

ClockText clock_text(float time) {
  int minutes = static_cast<int>(std::floor(time / 60.f));
  // fmod keeps the sign of the time, as the count-down below zero expects.
  int seconds = static_cast<int>(round_half_even(std::fmod(time, 60.f)));
  return {two_digits(minutes), two_digits(seconds)};
}

void LevelClock::tick(float dt) {
  std::optional<LevelScope> s = lookup_.find(world(), kClassName);
  if (!s) return;
  float& time = s->session.time;
  time += s->free_mode() ? -dt : dt;
  ClockText text = clock_text(time);
  s->state.minuts = text.minutes;
  s->state.seconds = text.seconds;
  // The stored strings are already updated here but the label is not, so the HUD keeps its last
  // text from above zero.
  if (time <= 0.f && s->free_mode()) {
    if (outcome) {
      outcome->time_up();
    } else if (!reported_missing_outcome_) {
      world().log().error("LevelClock: no LevelOutcome, so the time-up ending never runs");
      reported_missing_outcome_ = true;
    }
    return;
  }
  if (ui::Text* label = s->registry.timeText.get())
    label->set_text(s->state.minuts + ":" + s->state.seconds);
}

void LevelClock::reflect(Reflect<LevelClock>& r) {
  r.field("outcome", &LevelClock::outcome);
}

}  // namespace skycar
