/*
 * Converts loosely typed call arguments to text, numbers, booleans and enumeration values. Text is
 * read by parse_value(), which the number conversions also use for string values, so a number
 * typed as text follows the same rules everywhere. A conversion that has no sensible result throws
 * ValueError with the value's text in the message.
 */
#include "platform/core/value.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace skycar {

// The pointer leads into the table itself and is null for a number without a name; with duplicate
// numbers the first name wins.
const std::string_view* EnumInfo::name_of(int value) const {
  for (auto& [n, v] : values)
    if (v == value) return &n;
  return nullptr;
}

const int* EnumInfo::value_of(std::string_view name) const {
  for (auto& [n, v] : values)
    if (n == name) return &v;
  return nullptr;
}

static std::string float_text(float f) {
  // Whole numbers print without a decimal point, so 3.0f becomes "3" and parses back as an int.
  // The size limit also keeps the cast to long long in range.
  if (std::isfinite(f) && f == std::floor(f) && std::abs(f) < 1e9f)
    return std::to_string(static_cast<long long>(f));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
  return buf;
}

std::string to_text(const Value& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return float_text(f); }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(const EnumValue& e) const {
      if (e.info)
        if (auto* n = e.info->name_of(e.value)) return std::string(*n);
      // A value without a table or a name still prints, as its number.
      return std::to_string(e.value);
    }
    std::string operator()(const Ref<GameObject>& r) const { return r ? "object" : "null"; }
    std::string operator()(const std::any&) const { return "value"; }
  };
  return std::visit(Visitor{}, v);
}

Value parse_value(std::string_view t) {
  if (t == "true") return true;
  if (t == "false") return false;
  int i = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), i);
  // The whole text must be used up: "12" is an int, "1.5" a float and "12abc" stays text.
  // "3000000000" overflows an int and is read as a float instead.
  if (ec == std::errc() && p == t.data() + t.size() && !t.empty()) return i;
  float f = 0;
  auto [pf, ecf] = std::from_chars(t.data(), t.data() + t.size(), f);
  if (ecf == std::errc() && pf == t.data() + t.size() && !t.empty()) return f;
  return std::string(t);
}

int value_to_int(const Value& v) {
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) {
    // Out of range, the cast would be undefined.
    if (!(*f >= -2147483648.f && *f < 2147483648.f))
      throw ValueError("'" + to_text(v) + "' does not fit a 32-bit integer");
    // Drops the fraction toward zero, 2.7 to 2; the text "2.7" is refused below, as it parses to a
    // float.
    return static_cast<int>(*f);
  }
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (auto* e = std::get_if<EnumValue>(&v)) return e->value;
  if (auto* s = std::get_if<std::string>(&v)) {
    if (auto p = parse_value(*s); std::holds_alternative<int>(p)) return std::get<int>(p);
  }
  throw ValueError("expected an integer, got '" + to_text(v) + "'");
}

float value_to_float(const Value& v) {
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
  if (auto* s = std::get_if<std::string>(&v)) {
    auto p = parse_value(*s);
    if (auto* pf = std::get_if<float>(&p)) return *pf;
    if (auto* pi = std::get_if<int>(&p)) return static_cast<float>(*pi);
  }
  throw ValueError("expected a number, got '" + to_text(v) + "'");
}

bool value_to_bool(const Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  // Any nonzero int is true, but among texts only the two words count, so "1" throws.
  if (auto* i = std::get_if<int>(&v)) return *i != 0;
  if (auto* s = std::get_if<std::string>(&v)) {
    if (*s == "true") return true;
    if (*s == "false") return false;
  }
  throw ValueError("expected true or false, got '" + to_text(v) + "'");
}

int value_to_enum(const Value& v, const EnumInfo& info) {
  if (auto* e = std::get_if<EnumValue>(&v)) return e->value;
  // A number is taken as it is, without a look in the table; text has to match a name exactly.
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* s = std::get_if<std::string>(&v)) {
    if (auto* val = info.value_of(*s)) return *val;
  }
  throw ValueError("'" + to_text(v) + "' is not a " + std::string(info.type_name));
}

}  // namespace skycar
