#pragma once

#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

// Removes its object 0.3 seconds after the object is enabled.
class DestroyAdsLoadPanel : public Behaviour<DestroyAdsLoadPanel> {
 public:
  static constexpr std::string_view kClassName = "DestroyAdsLoadPannel";
  static constexpr float kDelay = 0.3f;

  void on_enable() override;
};

}  // namespace skycar
