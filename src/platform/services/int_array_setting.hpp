#pragma once

#include <string_view>
#include <vector>

#include "platform/services/settings_store.hpp"

namespace skycar {

// An integer array kept under one settings key as comma-separated decimal text ("3,0,12"; an
// empty array is the empty text). An absent key, a value of another type or text that is not
// such a list reads as `fallback`.
std::vector<int> get_int_array(const SettingsStore& store, std::string_view key,
                               std::vector<int> fallback);
void set_int_array(SettingsStore& store, std::string_view key, const std::vector<int>& values);

}  // namespace skycar
