#pragma once

#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

class ChartboostManager;
class JsonParsing;

// Placed on a panel: each time the panel is shown it asks for the promotion and starts the
// icon carousel; hiding the panel hides the carousel (the promotion stays as it is).
class ShowChartBoostAndPromotion : public Behaviour<ShowChartBoostAndPromotion> {
 public:
  static constexpr std::string_view kClassName = "ShowChartBoostAndPromotion";

  Ref<ChartboostManager> chartboost;
  Ref<JsonParsing> jsonParsing;

  void on_enable() override;
  void on_disable() override;
};

}  // namespace skycar
