/*
 * Converts between an integer vector and its comma-separated text in the settings store, falling
 * back as a whole when any item does not parse.
 */
#include "platform/services/int_array_setting.hpp"

#include <charconv>
#include <optional>
#include <string>

namespace skycar {

namespace {

// Absent keys and non-text values come back as this, which never parses.
constexpr std::string_view kNotAList = "?";

// The whole piece must be a number that fits an int: "-5" parses, while "12x", " 3", "+3" and an
// empty piece do not.
std::optional<int> parse_int(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<std::vector<int>> parse_list(std::string_view text) {
  std::vector<int> values;
  // Empty text is a valid empty list, not a failure, so the fallback is not used.
  if (text.empty()) return values;
  while (true) {
    const size_t comma = text.find(',');
    // "3,0,12" is cut into 3, 0 and 12; "3," leaves an empty last piece and is rejected.
    const std::optional<int> value = parse_int(text.substr(0, comma));
    if (!value) return std::nullopt;
    values.push_back(*value);
    if (comma == std::string_view::npos) return values;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace

std::vector<int> get_int_array(const SettingsStore& store, std::string_view key,
                               std::vector<int> fallback) {
  std::optional<std::vector<int>> values = parse_list(store.get_string(key, kNotAList));
  return values ? std::move(*values) : std::move(fallback);
}

void set_int_array(SettingsStore& store, std::string_view key, const std::vector<int>& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(values[i]);
  }
  store.set_string(key, text);
}

}  // namespace skycar
