#pragma once

#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

class Animator;

// Shows the wing animation on the showcase vehicle: each wing swings toward its folded or
// spread angle (a roll about the vehicle's length) as the animator's state says.
class WingsPose : public Behaviour<WingsPose> {
 public:
  static constexpr std::string_view kClassName = "WingsPose";

  static constexpr std::string_view kOpenState = "Open";

  Ref<Animator> animator;
  Ref<GameObject> leftWing;
  Ref<GameObject> rightWing;
  float openAngle = 0.f;     // degrees
  float closedAngle = 80.f;  // folded up along the body
  float degreesPerSecond = 160.f;

  void update() override;

 private:
  float angle_ = 80.f;
};

// Turns its object slowly about the vertical, as a showroom stage does.
class ShowcaseTurntable : public Behaviour<ShowcaseTurntable> {
 public:
  static constexpr std::string_view kClassName = "ShowcaseTurntable";

  float degreesPerSecond = 20.f;

  void update() override;
};

}  // namespace skycar
