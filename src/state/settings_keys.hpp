#pragma once

#include <string_view>

namespace skycar::settings_key {

// Keys of the settings store that more than one class reads or writes. Saved profiles hold
// them as written here.
inline constexpr std::string_view kCoins = "coins";  // the balance, shared with the profile store
inline constexpr std::string_view kSound = "Sound";  // 1 sound on, 0 off
inline constexpr std::string_view kLevel = "level";
inline constexpr std::string_view kLevelUnlock = "levelUnlock";  // the highest level open
inline constexpr std::string_view kItemSelected = "itemselected";

}  // namespace skycar::settings_key
