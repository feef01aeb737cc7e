#pragma once

#include <string_view>
#include <vector>

#include "platform/core/engine.hpp"

namespace skycar {

// Of `panels` (the tutorial's hints, which share one place on screen), the one shown last is
// drawn on top of any still shown from before, so a new hint covers the previous one instead of
// being drawn over its text. Which hints are shown is left to their owner.
class NewestOnTop : public Behaviour<NewestOnTop> {
 public:
  static constexpr std::string_view kClassName = "NewestOnTop";

  std::vector<Ref<GameObject>> panels;

  void late_update() override;

 private:
  std::vector<bool> shown_;
  int next_ = 1;
};

}  // namespace skycar
