#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/services/json_depth.hpp"

namespace skycar {

// A whole number that fits an int (2.0 counts, 2.5 does not), else the fallback.
inline int json_int_or(const nlohmann::json* value, int fallback) {
  if (!value || !value->is_number()) return fallback;
  double number = value->get<double>();
  bool fits =
      number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
  return fits && std::trunc(number) == number ? static_cast<int>(number) : fallback;
}

inline double json_number_or(const nlohmann::json* value, double fallback) {
  return value && value->is_number() ? value->get<double>() : fallback;
}

// Fills one field of a plain record from the member of that name. An absent member, or one of
// another JSON type than the field, leaves the field as it was; nothing throws.
template <class T>
void read_member(const nlohmann::json& object, std::string_view name, T& field) {
  if (!object.is_object()) return;
  auto it = object.find(name);
  if (it == object.end()) return;
  const auto& value = *it;
  if constexpr (std::is_same_v<T, bool>) {
    if (value.is_boolean()) field = value.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (value.is_number_unsigned()) {
      if (std::in_range<T>(value.get<std::uint64_t>())) field = value.get<T>();
    } else if (value.is_number_integer()) {
      if (std::in_range<T>(value.get<std::int64_t>())) field = value.get<T>();
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (value.is_number()) field = value.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (value.is_string()) field = value.get<std::string>();
  } else {
    try {
      T parsed = field;
      value.get_to(parsed);
      field = std::move(parsed);
    } catch (const nlohmann::json::exception&) {
    }
  }
}

// A record from a JSON object; empty when the text is not JSON, nests deeper than
// kMaxJsonDepth or is not an object, with `problem` saying which.
template <class T>
std::optional<T> parse_record(std::string_view text, std::string& problem) {
  auto document = parse_json_within_depth(text, problem);
  if (!document) return std::nullopt;
  if (!document->is_object()) {
    problem = "not a JSON object";
    return std::nullopt;
  }
  T record{};
  from_json(*document, record);
  return record;
}

template <class T>
std::optional<T> parse_record(std::string_view text) {
  std::string ignored;
  return parse_record<T>(text, ignored);
}

}  // namespace skycar

#define SKYCAR_JSON_READ_MEMBER(member) ::skycar::read_member(json_object, #member, record.member);

// Declares a lenient from_json for a plain record, naming the members that the JSON fills:
//   struct Credentials { std::string Gameurl1, Gameurl2; };
//   SKYCAR_JSON_RECORD(Credentials, Gameurl1, Gameurl2)
#define SKYCAR_JSON_RECORD(Type, ...)                                               \
  inline void from_json(const nlohmann::json& json_object, Type& record) {          \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SKYCAR_JSON_READ_MEMBER, __VA_ARGS__)) \
  }
