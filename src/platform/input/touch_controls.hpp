#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/system.hpp"
#include "platform/input/input_edges.hpp"

namespace skycar::input {

class Keyboard;

// The on-screen touch-control layer: screen buttons drive named inputs ("Fire1", "Fire3")
// and keys, read with the same one-frame edges as the keyboard. Axes ("Horizontal",
// "Vertical") are plain values in -1..1 that hold until changed.
class TouchControls : public System {
 public:
  explicit TouchControls(const Keyboard* keyboard = nullptr) : keyboard_(keyboard) {}

  void press_input(std::string_view name) { inputs_.press(name); }
  void release_input(std::string_view name) { inputs_.release(name); }
  void tap_input(std::string_view name) { inputs_.tap(name); }
  bool get_button_down(std::string_view name) const { return inputs_.down(name); }
  bool get_button(std::string_view name) const { return inputs_.held(name); }
  bool get_button_up(std::string_view name) const { return inputs_.up(name); }

  void set_axis(std::string_view name, float value);
  float get_axis(std::string_view name) const;

  // Keys come from the keyboard or from a screen button that stands for the key (the back
  // key of a phone). Unknown key names are ignored.
  void press_key(std::string_view key);
  void release_key(std::string_view key);
  bool get_key_down(std::string_view key) const;
  bool get_key(std::string_view key) const;
  bool get_key_up(std::string_view key) const;

  void release_all();
  void begin_frame(World&) override;

 private:
  const Keyboard* keyboard_;
  InputEdges inputs_;
  InputEdges keys_;
  std::map<std::string, float, std::less<>> axes_;
};

}  // namespace skycar::input
