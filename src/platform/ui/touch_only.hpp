#pragma once

#include <string_view>

#include "platform/core/component.hpp"

namespace skycar::ui {

// Marks on-screen controls that stand for keys (steering, speed). A player on the keyboard or
// a gamepad does without them, so a front end with keys may take them out of view: they are
// then neither drawn nor reached by the pointer, yet stay active and work when pressed by name.
class TouchOnly : public Behaviour<TouchOnly> {
 public:
  static constexpr std::string_view kClassName = "TouchOnly";
};

// Whether the world's touch-only controls are in view, one state a world. The front end
// follows the player: keys and pad put them away, a click or touch brings them back, and
// `always_shown` (a player's option) keeps them in view whatever is used.
class TouchControlsView {
 public:
  static TouchControlsView& of(World& world);
  // False where nothing ever asked: a world without a front end shows every control.
  static bool hidden(const World& world);

  void keys_used() { hidden_ = !always_shown_; }
  void screen_touched() { hidden_ = false; }
  void set_always_shown(bool always);
  bool always_shown() const { return always_shown_; }
  bool hidden() const { return hidden_; }

 private:
  bool always_shown_ = false;
  bool hidden_ = false;
};

}  // namespace skycar::ui
