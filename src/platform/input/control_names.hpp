#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace skycar::input {

class KeyBindings;

// A key or gamepad control as players read it: "T", "Up Arrow", "Left Shift", "Enter",
// "D-Pad Up", "Right Trigger".
std::string control_label(std::string_view control);

// `wording` with every "{action}" replaced by what `shown` gives for that action; nothing when
// it gives nothing for one. Text after a "{" without its "}" is kept as it is.
std::optional<std::string> fill_actions(
    std::string_view wording,
    const std::function<std::optional<std::string>(std::string_view action)>& shown);

// `wording` with every "{action}" replaced by the control bound to that action now, on the
// device the player uses, as "[T]"; `translate` puts the control's name into the player's
// language, unless it is a single character. Nothing when an action is unknown or has no control,
// so the caller keeps its text.
std::optional<std::string> fill_controls(
    std::string_view wording, const KeyBindings& bindings,
    const std::function<std::string(std::string_view)>& translate);

}  // namespace skycar::input
