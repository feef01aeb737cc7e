/*
 * Passes each read, write and delete straight to one SettingsValues object held in memory. Nothing
 * here touches a file, and the setters do not count as commits.
 */
#include "platform/services/memory_settings_store.hpp"

namespace skycar {

int MemorySettingsStore::get_int(std::string_view key, int fallback) const {
  return values_.get_int(key, fallback);
}

float MemorySettingsStore::get_float(std::string_view key, float fallback) const {
  return values_.get_float(key, fallback);
}

std::string MemorySettingsStore::get_string(std::string_view key, std::string_view fallback) const {
  return values_.get_string(key, fallback);
}

void MemorySettingsStore::set_int(std::string_view key, int value) {
  values_.set(key, value);
}

void MemorySettingsStore::set_float(std::string_view key, float value) {
  values_.set(key, value);
}

void MemorySettingsStore::set_string(std::string_view key, std::string_view value) {
  // Makes an owned copy, since the view's text may not outlive the call.
  values_.set(key, std::string(value));
}

bool MemorySettingsStore::has_key(std::string_view key) const {
  return values_.contains(key);
}

void MemorySettingsStore::delete_key(std::string_view key) {
  values_.erase(key);
}

// Leaves flush_count_ alone, so clearing the settings does not restart the count.
void MemorySettingsStore::delete_all() {
  values_.clear();
}

}  // namespace skycar
