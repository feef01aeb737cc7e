#pragma once

#include <string>

#include "platform/core/log.hpp"
#include "platform/core/system.hpp"

namespace skycar {

class SettingsStore;

// Makes what changed in a frame durable at the frame's end, in one transaction, whoever wrote
// it (the profile's coins, options, the sound switch). A store that cannot save is tried again
// every half second, and the player is told once, on a notice that survives scene changes:
// "Progress cannot be saved: REASON".
class SettingsAutosave : public System {
 public:
  static constexpr double kRetrySeconds = 0.5;  // real time
  static constexpr float kNoticeSeconds = 6.f;

  explicit SettingsAutosave(SettingsStore& store) : store_(store) {}
  void end_frame(World& world) override;
  // Shows the notice now (again, if it was shown before), as when the last save fails.
  void show_problem(World& world);

 private:
  void tell_player(World& world, const std::string& problem, LogLevel level);

  SettingsStore& store_;
  double next_try_ = 0.0;
  bool told_ = false;
};

}  // namespace skycar
