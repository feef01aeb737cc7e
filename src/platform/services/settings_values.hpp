#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace skycar {

// One stored value; the alternative's index is its kind on disk (0 int, 1 float, 2 text).
using SettingValue = std::variant<int, float, std::string>;

// The typed key-value map both stores keep in memory.
class SettingsValues {
 public:
  int get_int(std::string_view key, int fallback) const;
  float get_float(std::string_view key, float fallback) const;
  std::string get_string(std::string_view key, std::string_view fallback) const;

  void set(std::string_view key, SettingValue value);
  bool contains(std::string_view key) const;
  void erase(std::string_view key);
  void clear() { values_.clear(); }

  const SettingValue* find(std::string_view key) const;
  const std::map<std::string, SettingValue, std::less<>>& entries() const { return values_; }
  bool empty() const { return values_.empty(); }

 private:
  std::map<std::string, SettingValue, std::less<>> values_;
};

}  // namespace skycar
