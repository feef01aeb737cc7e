#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/system.hpp"
#include "platform/input/input_edges.hpp"

namespace skycar::input {

// Our names for keys: "A".."Z", "0".."9", "F1".."F12", "Left", "Right", "Up", "Down", "Space",
// "Escape", "Return", "Tab", "Backspace", "LeftShift", "RightShift", "LeftCtrl", "RightCtrl",
// "LeftAlt", "RightAlt", "BackQuote", "Pause". Matching ignores case; this gives the spelling
// above, or nothing for a name that is not a key.
std::optional<std::string> canonical_key_name(std::string_view name);

// The keyboard as the game reads it. The front end (or a script) reports presses and
// releases; they take effect at the next frame's start, so a key that went down is seen as
// down for exactly one frame. Installed as a system so that its frame start runs first.
class Keyboard : public System {
 public:
  // False for a name that is not a key.
  bool press(std::string_view key);
  bool release(std::string_view key);
  // Down (and held) for one frame, released on the next: what a script's key command does.
  bool tap(std::string_view key);
  void release_all() { edges_.release_all(); }

  bool get_key_down(std::string_view key) const;
  bool get_key(std::string_view key) const;
  bool get_key_up(std::string_view key) const;
  std::vector<std::string> keys_down() const { return edges_.went_down(); }

  void begin_frame(World&) override { edges_.begin_frame(); }

 private:
  InputEdges edges_;
};

}  // namespace skycar::input
