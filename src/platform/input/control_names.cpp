/*
 * Turns control names into the text players read and fills it into wording such as "Press {fire}".
 * The template walk in fill_actions knows nothing of bindings; fill_controls supplies a callback
 * that looks up the control, labels it and translates it. One action without a control makes the
 * whole result empty, never half-filled.
 */
#include "platform/input/control_names.hpp"

#include <cctype>
#include <utility>

#include "platform/input/key_bindings.hpp"

namespace skycar::input {

namespace {

// Names whose words alone would not say what they are.
constexpr std::pair<std::string_view, std::string_view> kSpoken[] = {
    {"Up", "Up Arrow"},  {"Down", "Down Arrow"}, {"Left", "Left Arrow"}, {"Right", "Right Arrow"},
    {"Return", "Enter"}, {"BackQuote", "`"},     {"Escape", "Esc"}};

bool upper(char c) {
  return std::isupper(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string control_label(std::string_view control) {
  for (auto [name, spoken] : kSpoken)
    if (control == name) return std::string(spoken);
  std::string out;
  if (control.starts_with("DPad")) {
    out = "D-Pad";
    control.remove_prefix(4);
  }
  // "LeftStickUp": a space before each capital that starts a word.
  for (std::size_t i = 0; i < control.size(); ++i) {
    // A run of capitals gets one space at most, before its first letter. The i == 0 case serves
    // the pad prefix: "DPadUp" leaves "Up" after "D-Pad", giving "D-Pad Up".
    if (!out.empty() && upper(control[i]) && (i == 0 || !upper(control[i - 1]))) out += ' ';
    out += control[i];
  }
  return out;
}

std::optional<std::string> fill_actions(
    std::string_view wording,
    const std::function<std::optional<std::string>(std::string_view action)>& shown) {
  std::string out;
  std::size_t from = 0;
  while (from < wording.size()) {
    std::size_t open = wording.find('{', from);
    // A missing "{" passes npos on, so the one test below ends the loop for either missing brace.
    std::size_t close = open == std::string_view::npos ? open : wording.find('}', open);
    if (close == std::string_view::npos) break;
    std::optional<std::string> piece = shown(wording.substr(open + 1, close - open - 1));
    if (!piece) return std::nullopt;
    out.append(wording.substr(from, open - from));
    out += *piece;
    from = close + 1;
  }
  // Adds the tail after the last replaced brace pair, including an unclosed "{"; wording without
  // braces comes through whole.
  out.append(wording.substr(std::min(from, wording.size())));
  return out;
}

std::optional<std::string> fill_controls(
    std::string_view wording, const KeyBindings& bindings,
    const std::function<std::string(std::string_view)>& translate) {
  return fill_actions(wording, [&](std::string_view action) -> std::optional<std::string> {
    std::string control = bindings.control_for(action);
    if (control.empty()) return std::nullopt;
    std::string label = control_label(control);
    // A single letter or digit is no word to translate.
    return "[" + (label.size() == 1 ? label : translate(label)) + "]";
  });
}

}  // namespace skycar::input
