#pragma once

#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

class Animator;

// Opens the showcase vehicle's wings 1 second after it is enabled, then closes and opens
// them in turn every 3 seconds for as long as it stays enabled.
class WingsAnimatorControllerMainMenu : public Behaviour<WingsAnimatorControllerMainMenu> {
 public:
  static constexpr std::string_view kClassName = "WingsAnimatorControllerMainMenu";

  static constexpr float kFirstOpen = 1.f;
  static constexpr float kAlternateEvery = 3.f;

  Ref<Animator> wingsAnimator;

  void on_enable() override;

  Routine OpenWings(float delay);
  Routine CloseWings(float delay);

 private:
  void fire(const std::string& trigger);
};

}  // namespace skycar
