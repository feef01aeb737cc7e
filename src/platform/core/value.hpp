/*
 * Defines the variant that carries one argument or result between callers that know only a name
 * and typed C++ code. to_value() packs a typed value and from_value() unpacks it into the type the
 * receiver wants, converting where a rule exists. Both choose their branch at compile time, and
 * types without a branch of their own travel in std::any.
 */
#pragma once

#include <any>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/ref.hpp"

namespace skycar {

class GameObject;

// Names of an enumeration's values, found by ADL through `describe_enum(E{})`.
struct EnumInfo {
  // Views do not own their text, so the names must outlive the table; string literals do.
  std::string_view type_name;
  std::vector<std::pair<std::string_view, int>> values;

  const std::string_view* name_of(int value) const;
  const int* value_of(std::string_view name) const;
};

struct EnumValue {
  int value = 0;
  // May be null, in which case the value prints as a number.
  const EnumInfo* info = nullptr;
};

// The one argument or result of a call by name (messages, delayed calls, buttons, scripts).
using Value = std::variant<std::monostate, bool, int, float, std::string, EnumValue,
                           Ref<GameObject>, std::any>;

class ValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Text form used by the script runner: booleans true/false, enumerations by name.
std::string to_text(const Value& v);

// Reads a script argument: an int, a float, true/false, or else text.
Value parse_value(std::string_view text);

// The function must return a const reference, since to_value() keeps the address of the table: it
// has to live as long as the values do.
template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(E e) {
  { describe_enum(e) } -> std::same_as<const EnumInfo&>;
};

int value_to_int(const Value& v);
float value_to_float(const Value& v);
bool value_to_bool(const Value& v);
int value_to_enum(const Value& v, const EnumInfo& info);

template <class T>
T from_value(const Value& v) {
  using D = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<D, Value>) {
    // No conversion, so a receiver that takes a Value sees the original alternative.
    return v;
  } else if constexpr (std::is_same_v<D, bool>) {
    // Tested before the integral branch, because bool is an integral type too and would take the
    // integer rules.
    return value_to_bool(v);
  } else if constexpr (DescribedEnum<D>) {
    return static_cast<D>(value_to_enum(v, describe_enum(D{})));
  } else if constexpr (std::is_integral_v<D>) {
    return static_cast<D>(value_to_int(v));
  } else if constexpr (std::is_floating_point_v<D>) {
    return static_cast<D>(value_to_float(v));
  } else if constexpr (std::is_same_v<D, std::string>) {
    return to_text(v);
  } else if constexpr (std::is_same_v<D, Ref<GameObject>>) {
    if (auto* r = std::get_if<Ref<GameObject>>(&v)) return *r;
    // An empty value stands for no object.
    if (std::holds_alternative<std::monostate>(v)) return {};
    throw ValueError("expected an object");
  } else {
    if (auto* a = std::get_if<std::any>(&v)) {
      // any_cast needs the exact type; a related or convertible one does not match.
      if (auto* p = std::any_cast<D>(a)) return *p;
    }
    throw ValueError("argument of the wrong type");
  }
}

template <class T>
Value to_value(T&& t) {
  using D = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<D, Value>) {
    return std::forward<T>(t);
  } else if constexpr (std::is_same_v<D, bool>) {
    return t;
  } else if constexpr (DescribedEnum<D>) {
    return EnumValue{static_cast<int>(t), &describe_enum(D{})};
  } else if constexpr (std::is_integral_v<D>) {
    return static_cast<int>(t);
  } else if constexpr (std::is_floating_point_v<D>) {
    return static_cast<float>(t);
  } else if constexpr (std::is_convertible_v<D, std::string_view>) {
    // Literals and views are copied into a string, so the Value does not depend on the caller's
    // buffer.
    return std::string(std::string_view(t));
  } else if constexpr (std::is_same_v<D, Ref<GameObject>>) {
    return t;
  } else {
    return std::any(std::forward<T>(t));
  }
}

}  // namespace skycar
