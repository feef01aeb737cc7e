#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace skycar::desktop {

// One thing the player can do from the keyboard or a gamepad, and what it does in the game.
// Every key also reaches the game's keyboard under its own name whether or not it is bound.
struct ControlAction {
  std::string name;
  std::vector<std::string> keys;  // keyboard key names ("Left", "W", "LeftShift")
  std::vector<std::string> pad;   // gamepad buttons and stick directions (see gamepad.hpp)
  // Held buttons (by object name) held while the action is; hidden ones are skipped, so one
  // action can name the buttons of both vehicle forms.
  std::vector<std::string> hold;
  // Buttons (by object name) clicked when the action starts: the first clickable one.
  std::vector<std::string> click;
  // Named inputs of the touch-control layer held while the action is.
  std::vector<std::string> inputs;
  // A touch-control axis the action pushes towards `axis_value` while held.
  std::string axis;
  float axis_value = 0.f;
  // Pauses a running level, or resumes a paused one.
  bool pause = false;
  // Moves the menu focus ("up", "down", "left", "right") or presses the focused button
  // ("press") when a menu is on top.
  std::string menu;
  // Saves the frame as a picture.
  bool screenshot = false;
  // The data's first key, which the pad presses for game code that reads keys; it stays when
  // the player binds other keys.
  std::string stand_in_key;
};

// The whole key and gamepad table (assets/controls.json).
struct ControlsTable {
  std::vector<ControlAction> actions;

  const ControlAction* find(std::string_view name) const;
  // Throws nlohmann::json::exception or std::invalid_argument on a malformed table.
  static ControlsTable from_json(const nlohmann::json& j);
};

}  // namespace skycar::desktop
