#pragma once

#include <string_view>
#include <vector>

#include "platform/core/engine.hpp"

namespace skycar {

// While any of `covers` (the pause, level-end and objective panels) is shown, the objects of
// `under` (the tutorial's hints, the minimap) are hidden, so nothing of the game is drawn over a
// panel that covers it; those it hid come back when the last cover goes. A hint the game shows
// meanwhile appears then.
class PanelCover : public Behaviour<PanelCover> {
 public:
  static constexpr std::string_view kClassName = "PanelCover";

  std::vector<Ref<GameObject>> covers;
  std::vector<Ref<GameObject>> under;

  bool covered() const;
  void late_update() override;

 private:
  std::vector<Ref<GameObject>> hidden_;  // what this hid, to show again
};

}  // namespace skycar
