#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

// Reports the stored score to the leaderboard once per visit, then raises it by one every
// 4 seconds.
class TempMainMenuScript : public Behaviour<TempMainMenuScript> {
 public:
  static constexpr std::string_view kClassName = "TempMainMenuScript";
  static void reflect(Reflect<TempMainMenuScript>& r);

  static constexpr float kFirstUpdate = 5.f;
  static constexpr float kUpdateEvery = 4.f;

  std::int32_t score = 0;

  void start() override;
  void UpdateScore();
};

}  // namespace skycar
