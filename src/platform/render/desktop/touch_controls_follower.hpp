#pragma once

#include <set>
#include <string>
#include <string_view>

namespace skycar {
class World;
}

namespace skycar::desktop {

// Puts the world's touch-only controls away while the player plays by keys or a gamepad and
// brings them back at a click or touch (ui::TouchControlsView).
class TouchControlsFollower {
 public:
  explicit TouchControlsFollower(World& world) : world_(world) {}

  void key_down(std::string_view key);
  // Everything held on the gamepad now: a control newly held counts as playing by pad.
  void pad(const std::set<std::string>& held);
  void pointer_down();

 private:
  World& world_;
  std::set<std::string> pad_before_;
};

}  // namespace skycar::desktop
