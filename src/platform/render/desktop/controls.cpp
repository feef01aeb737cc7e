/*
 * Loads the table of player actions from JSON and looks actions up by name. Key and gamepad names
 * are checked while loading, so a bad one throws with the action's name and no partly filled table
 * is returned.
 */
#include "platform/render/desktop/controls.hpp"

#include "platform/render/desktop/menu_focus.hpp"

#include <stdexcept>

#include "platform/input/keyboard.hpp"
#include "platform/render/desktop/gamepad.hpp"

namespace skycar::desktop {

namespace {

std::vector<std::string> texts(const nlohmann::json& action, const char* key) {
  // A missing list means an empty one, but a value of the wrong type throws.
  if (!action.contains(key)) return {};
  return action.at(key).get<std::vector<std::string>>();
}

// Keys are spelt as the keyboard spells them, so a typo in the table shows up at once.
std::vector<std::string> key_names(const std::string& action, std::vector<std::string> keys) {
  for (std::string& k : keys) {
    auto canonical = input::canonical_key_name(k);
    if (!canonical) throw std::invalid_argument("action " + action + ": unknown key '" + k + "'");
    k = *canonical;
  }
  return keys;
}

std::vector<std::string> pad_names(const std::string& action, std::vector<std::string> pad) {
  for (const std::string& p : pad)
    if (!is_pad_control_name(p))
      throw std::invalid_argument("action " + action + ": unknown gamepad control '" + p + "'");
  return pad;
}

}  // namespace

const ControlAction* ControlsTable::find(std::string_view name) const {
  // The pointer leads into the actions vector, so it lasts only as long as that vector is left
  // unchanged.
  for (const ControlAction& a : actions)
    if (a.name == name) return &a;
  return nullptr;
}

ControlsTable ControlsTable::from_json(const nlohmann::json& j) {
  ControlsTable table;
  for (const auto& [name, a] : j.at("actions").items()) {
    ControlAction action;
    action.name = name;
    action.keys = key_names(name, texts(a, "keys"));
    action.pad = pad_names(name, texts(a, "pad"));
    // Taken after key_names, so it has the keyboard's own spelling.
    if (!action.keys.empty()) action.stand_in_key = action.keys.front();
    action.hold = texts(a, "hold");
    action.click = texts(a, "click");
    action.inputs = texts(a, "inputs");
    if (a.contains("axis")) {
      // The axis is a pair of name and value: ["steer", -1] pushes "steer" towards -1.
      action.axis = a.at("axis").at(0).get<std::string>();
      action.axis_value = a.at("axis").at(1).get<float>();
    }
    action.pause = a.value("pause", false);
    action.menu = a.value("menu", std::string{});
    action.screenshot = a.value("screenshot", false);
    // The result is dropped: a direction that makes parse throw fails here at load, not when the
    // player first uses it. "press" is left out because the mapper handles it without parsing.
    if (!action.menu.empty() && action.menu != "press") MenuFocus::parse(action.menu);
    table.actions.push_back(std::move(action));
  }
  return table;
}

}  // namespace skycar::desktop
