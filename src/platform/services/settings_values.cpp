/*
 * Keeps settings in memory, each key holding one value of one type. The getters share
 * find_typed(), which treats a missing key and a value of another type alike, so both end in the
 * fallback.
 */
#include "platform/services/settings_values.hpp"

namespace skycar {

namespace {

template <typename T>
const T* find_typed(const SettingsValues& values, std::string_view key) {
  const SettingValue* value = values.find(key);
  // Types must match exactly: a key holding the int 3 gives get_float() its fallback, not 3.0.
  return value ? std::get_if<T>(value) : nullptr;
}

}  // namespace

const SettingValue* SettingsValues::find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int SettingsValues::get_int(std::string_view key, int fallback) const {
  const int* value = find_typed<int>(*this, key);
  return value ? *value : fallback;
}

float SettingsValues::get_float(std::string_view key, float fallback) const {
  const float* value = find_typed<float>(*this, key);
  return value ? *value : fallback;
}

std::string SettingsValues::get_string(std::string_view key, std::string_view fallback) const {
  const std::string* value = find_typed<std::string>(*this, key);
  return value ? *value : std::string(fallback);
}

// Replaces the type along with the value, so setting a float over an int makes get_int() answer
// its fallback from then on.
void SettingsValues::set(std::string_view key, SettingValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

bool SettingsValues::contains(std::string_view key) const {
  return find(key) != nullptr;
}

void SettingsValues::erase(std::string_view key) {
  auto it = values_.find(key);
  // Erasing an absent key does nothing.
  if (it != values_.end()) values_.erase(it);
}

}  // namespace skycar
