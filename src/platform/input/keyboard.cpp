/*
 * Turns key names in any letter case into one fixed spelling and keeps the state of each key under
 * that spelling. Reports and queries both pass through canonical_key_name before they touch
 * edges_, so "escape" pressed and "ESCAPE" asked for meet on the same entry. A name that is not a
 * key never reaches edges_.
 */
#include "platform/input/keyboard.hpp"

#include <array>
#include <cctype>

namespace skycar::input {

namespace {

// The same spellings as the desktop front end's key mapping.
constexpr std::array<std::string_view, 17> kNamedKeys = {
    "Left",      "Right",   "Up",        "Down",      "Space",      "Escape",
    "Return",    "Tab",     "Backspace", "LeftShift", "RightShift", "LeftCtrl",
    "RightCtrl", "LeftAlt", "RightAlt",  "BackQuote", "Pause"};

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool is_function_key(const std::string& up) {
  if (up.size() < 2 || up.size() > 3 || up[0] != 'F') return false;
  for (std::size_t i = 1; i < up.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(up[i]))) return false;
  // At most two digits are left here, so stoi can neither throw nor overflow. "F12" gives 12 and
  // passes, "F13" is out of range, and "F01" gives 1 but is refused for its leading zero.
  int n = std::stoi(up.substr(1));
  return n >= 1 && n <= 12 && up[1] != '0';
}

}  // namespace

std::optional<std::string> canonical_key_name(std::string_view name) {
  // A lone "f" is settled here as the letter F; an empty name fails all three tests and gives
  // nothing.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) return upper(name);
  if (std::string up = upper(name); is_function_key(up)) return up;
  for (std::string_view k : kNamedKeys)
    if (same_ignoring_case(k, name)) return std::string(k);
  return std::nullopt;
}

bool Keyboard::press(std::string_view key) {
  auto name = canonical_key_name(key);
  if (name) edges_.press(*name);
  return name.has_value();
}

bool Keyboard::release(std::string_view key) {
  auto name = canonical_key_name(key);
  if (name) edges_.release(*name);
  return name.has_value();
}

bool Keyboard::tap(std::string_view key) {
  auto name = canonical_key_name(key);
  if (name) edges_.tap(*name);
  return name.has_value();
}

// False has two meanings: the key did not go down this frame, or the name is not a key.
bool Keyboard::get_key_down(std::string_view key) const {
  auto name = canonical_key_name(key);
  return name && edges_.down(*name);
}

bool Keyboard::get_key(std::string_view key) const {
  auto name = canonical_key_name(key);
  return name && edges_.held(*name);
}

bool Keyboard::get_key_up(std::string_view key) const {
  auto name = canonical_key_name(key);
  return name && edges_.up(*name);
}

}  // namespace skycar::input
