#pragma once

#include <string>
#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

namespace ui {
class Button;
}

// The in-level skip button: a level is skipped only for a watched rewarded video of the
// video ad network, whose result goes to the gameplay controller's result handler. With no
// video ready the button says so and nothing is skipped.
class SkipLevelVideo : public Behaviour<SkipLevelVideo> {
 public:
  static constexpr std::string_view kClassName = "SkipLevelVideo";
  static void reflect(Reflect<SkipLevelVideo>& r);
  static constexpr std::string_view kNoVideo = "No video available right now";

  // The controller that receives the result, reached by name.
  std::string resultClass = "GamePlayController";
  std::string resultOperation = "HandleShowResult";
  Ref<ui::Button> button;

  void btn_SkipLevel();
};

}  // namespace skycar
