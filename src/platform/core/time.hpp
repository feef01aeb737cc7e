#pragma once

#include <cstdint>

namespace skycar {

// The engine's clocks. `time` is scaled game time, `unscaled_time` real time. Comparisons
// against these clocks use kClockEpsilon so that a 1 s wait at 60 frames a second resumes on
// frame 60 despite rounding in the sum of 1/60 steps.
class Time {
 public:
  static constexpr double kClockEpsilon = 1e-6;

  double time() const { return time_; }
  double unscaled_time() const { return unscaled_time_; }
  double fixed_time() const { return fixed_time_; }
  // Inside fixed_update this is the fixed step, as game code expects.
  float delta_time() const { return in_fixed_step_ ? fixed_delta_ : delta_; }
  float unscaled_delta_time() const { return unscaled_delta_; }
  float fixed_delta_time() const { return fixed_delta_; }
  void set_fixed_delta_time(float dt) { fixed_delta_ = dt; }
  float time_scale() const { return time_scale_; }
  void set_time_scale(float scale) { time_scale_ = scale < 0.f ? 0.f : scale; }
  float maximum_delta_time() const { return max_delta_; }
  // The app is covered (a full-screen ad): no game time passes, whatever the time scale,
  // which itself is left as the game set it. Real time goes on.
  void set_suspended(bool suspended) { suspended_ = suspended; }
  bool suspended() const { return suspended_; }
  std::int64_t frame_count() const { return frame_count_; }
  int target_frame_rate() const { return target_frame_rate_; }
  void set_target_frame_rate(int fps) { target_frame_rate_ = fps; }
  bool in_fixed_step() const { return in_fixed_step_; }

  // Engine side: starts a frame of the given real duration; returns how many fixed steps are due.
  int begin_frame(double real_dt);
  void begin_fixed_step();
  void end_fixed_step();

 private:
  double time_ = 0.0;
  double unscaled_time_ = 0.0;
  double fixed_time_ = 0.0;
  double fixed_accumulator_ = 0.0;
  float delta_ = 0.f;
  float unscaled_delta_ = 0.f;
  float fixed_delta_ = 0.02f;
  float time_scale_ = 1.f;
  float max_delta_ = 1.f / 3.f;
  std::int64_t frame_count_ = 0;
  int target_frame_rate_ = -1;
  bool in_fixed_step_ = false;
  bool suspended_ = false;
};

}  // namespace skycar
