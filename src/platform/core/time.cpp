/*
 * Advances the real and scaled clocks by one clamped frame and turns scaled time into a count of
 * fixed steps.
 */
#include "platform/core/time.hpp"

#include <algorithm>

namespace skycar {

int Time::begin_frame(double real_dt) {
  real_dt = std::clamp(real_dt, 0.0, static_cast<double>(max_delta_));
  ++frame_count_;
  unscaled_delta_ = static_cast<float>(real_dt);
  double scaled = suspended_ ? 0.0 : real_dt * time_scale_;
  delta_ = static_cast<float>(scaled);
  unscaled_time_ += real_dt;
  time_ += scaled;
  fixed_accumulator_ += scaled;
  int steps = 0;
  // The remainder carries over: a 0.05 s frame gives two 0.02 s steps and leaves 0.01.
  while (fixed_accumulator_ + kClockEpsilon >= fixed_delta_) {
    fixed_accumulator_ -= fixed_delta_;
    ++steps;
  }
  return steps;
}

void Time::begin_fixed_step() {
  in_fixed_step_ = true;
  fixed_time_ += fixed_delta_;
}

void Time::end_fixed_step() {
  in_fixed_step_ = false;
}

}  // namespace skycar
