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

// The player's profile (GameData), under the names saved profiles already use.
inline constexpr std::string_view kGunDefault = "gunDefult";
inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kCurrentGun = "currentGun";
inline constexpr std::string_view kGuns = "Guns";
inline constexpr std::string_view kPurchaseItem = "purchaseItem";
inline constexpr std::string_view kPurchasedItem =
    "PurchasedItem";  // an int array (int_array_setting)
inline constexpr std::string_view kAmmo = "Ammo";
inline constexpr std::string_view kFirstTimeRun = "isFirstTimeRun";
inline constexpr std::string_view kTutorial = "Toturial";
inline constexpr std::string_view kGraphicSetting = "GraphicSetting";
inline constexpr std::string_view kSoundVolume = "SoundVolume";
inline constexpr std::string_view kSensitivity = "senstivity";
inline constexpr std::string_view kSelectedGun = "SelectedGun";
// Followed by the slot number: "GetWatchVideo3".
inline constexpr std::string_view kWatchedVideoPrefix = "GetWatchVideo";

// Ads: 0 until the player first reaches a level end, then 1 for ever; the marker the AppLovin
// adapter writes when a reward is approved.
inline constexpr std::string_view kAdsShow = "AdsShow";
inline constexpr std::string_view kAppLovinRewardMarker = "a";

}  // namespace skycar::settings_key
