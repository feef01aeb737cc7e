#pragma once

#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

// One background cloud: drifts left (or stands) at a speed drawn at start through its
// Rigidbody2D, and once past x = -15 asks the scene's "Env" for a replacement and goes.
class CloudScript : public Behaviour<CloudScript> {
 public:
  static constexpr std::string_view kClassName = "CloudScript";
  static void reflect(Reflect<CloudScript>& r);

  static constexpr float kLeaveX = -15.f;

  float velocityValue = 0.f;  // units per second along x; negative is leftward

  void start() override;
  void fixed_update() override;

 private:
  bool leaving_ = false;  // several physics steps may fall in the frame it leaves
};

}  // namespace skycar
