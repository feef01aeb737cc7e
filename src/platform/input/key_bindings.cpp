/*
 * Keeps two lists per action and device: the current controls and the defaults they started from.
 * The small helpers choose the list by device, so lookup, clash checks and rebinding share one
 * path for keys and pad. Changes to actions or their controls raise the revision, which is how
 * readers learn to fetch the bindings again; switching the device in use does not.
 */
#include "platform/input/key_bindings.hpp"

#include <algorithm>
#include <utility>

namespace skycar::input {

namespace {

std::vector<std::string>& list(KeyBindings::Action& a, KeyBindings::Device d) {
  return d == KeyBindings::Device::Keys ? a.keys : a.pad;
}

const std::vector<std::string>& list(const KeyBindings::Action& a, KeyBindings::Device d) {
  return d == KeyBindings::Device::Keys ? a.keys : a.pad;
}

const std::vector<std::string>& defaults(const KeyBindings::Action& a, KeyBindings::Device d) {
  return d == KeyBindings::Device::Keys ? a.default_keys : a.default_pad;
}

bool has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace

void KeyBindings::add_action(std::string name, std::vector<std::string> keys,
                             std::vector<std::string> pad, std::string label) {
  // Must run before the next line moves the name away.
  if (label.empty()) label = readable_name(name);
  // The values follow the field order of Action, and both lists go in twice so that current and
  // default controls start equal.
  actions_.push_back({std::move(name), std::move(label), keys, pad, keys, pad});
  ++revision_;
}

const KeyBindings::Action* KeyBindings::find(std::string_view name) const {
  for (const Action& a : actions_)
    if (a.name == name) return &a;
  return nullptr;
}

std::string KeyBindings::control_for(std::string_view action) const {
  const Action* a = find(action);
  if (!a) return {};
  Device other = in_use_ == Device::Keys ? Device::Pad : Device::Keys;
  // The device in use wins, and the other is only a fallback: with Pad in use, an action with keys
  // {"T"} and no pad controls gives "T".
  for (Device d : {in_use_, other})
    if (!list(*a, d).empty()) return list(*a, d).front();
  return {};
}

KeyBindings::Action* KeyBindings::find_mutable(std::string_view name) {
  return const_cast<Action*>(std::as_const(*this).find(name));
}

// Another action holding the control, unless the defaults let the two share it.
const KeyBindings::Action* KeyBindings::holder(Device device, const std::string& control,
                                               const Action& asking) const {
  for (const Action& other : actions_) {
    if (&other == &asking || !has(list(other, device), control)) continue;
    // Sharing is judged by the defaults, not the current lists. If two actions both have Escape by
    // default, either may take it back after a rebind; a third action without that default is
    // refused.
    bool shared_by_data =
        has(defaults(other, device), control) && has(defaults(asking, device), control);
    if (!shared_by_data) return &other;
  }
  return nullptr;
}

std::optional<std::string> KeyBindings::bind(std::string_view action, Device device,
                                             const std::string& control) {
  Action* a = find_mutable(action);
  if (!a) return "There is no action " + std::string(action);
  if (control.empty()) return std::string("Nothing to bind");
  if (const Action* other = holder(device, control, *a))
    return control + " is already used for " + other->label;
  std::vector<std::string>& v = list(*a, device);
  // Removing the control first prevents a duplicate. With {"Left", "A"}, binding "A" leaves
  // {"Left"} and then {"A"}, while binding "J" gives {"J", "A"}. If the control was the sole entry
  // the list is now empty, so front() can't be used.
  std::erase(v, control);
  if (v.empty()) {
    v.push_back(control);
  } else {
    v.front() = control;
  }
  ++revision_;
  return std::nullopt;
}

void KeyBindings::set(std::string_view action, Device device, std::vector<std::string> controls) {
  if (Action* a = find_mutable(action)) {
    list(*a, device) = std::move(controls);
    ++revision_;
  }
}

void KeyBindings::reset_to_defaults() {
  for (Action& a : actions_) {
    a.keys = a.default_keys;
    a.pad = a.default_pad;
  }
  ++revision_;
}

std::optional<std::string> KeyBindings::take_offered_pad() {
  // Empties the slot as it reads it, so one press is handed over once.
  return std::exchange(offered_pad_, std::nullopt);
}

std::string readable_name(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c == '_') c = ' ';
  // The empty test guards out[0]; only a first letter from a to z changes.
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z')
    out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

std::string join_controls(const std::vector<std::string>& controls) {
  std::string out;
  for (const std::string& c : controls) out += (out.empty() ? "" : ", ") + c;
  return out;
}

std::vector<std::string> split_controls(std::string_view text) {
  std::vector<std::string> out;
  std::string item;
  auto flush = [&] {
    // Empty items are dropped, so "A,,B" gives two controls, and the exchange clears the item for
    // the next one.
    if (!item.empty()) out.push_back(std::exchange(item, {}));
  };
  for (char ch : text) {
    if (ch == ',') {
      flush();
    } else if (ch != ' ') {
      // Spaces are skipped everywhere, even inside a name, which undoes the ", " of join_controls:
      // "Left, D" gives "Left" and "D".
      item += ch;
    }
  }
  // The last item has no comma after it to flush it.
  flush();
  return out;
}

}  // namespace skycar::input
