#pragma once

#include <string_view>

// The event strings AppLovin sends to its listener object.
namespace skycar::sdk::applovin {

// The operation of the listener object that receives every event, as its one text argument.
inline constexpr std::string_view kEventMethod = "onAppLovinEventReceived";

inline constexpr std::string_view kLoadedInterstitial = "LOADEDINTER";
inline constexpr std::string_view kLoadInterstitialFailed = "LOADINTERFAILED";
inline constexpr std::string_view kDisplayedInterstitial = "DISPLAYEDINTER";
inline constexpr std::string_view kHiddenInterstitial = "HIDDENINTER";

inline constexpr std::string_view kLoadedRewarded = "LOADEDREWARDED";
inline constexpr std::string_view kLoadFailed = "LOADFAILED";  // a rewarded interstitial
inline constexpr std::string_view kDisplayedRewarded = "DISPLAYEDREWARDED";
inline constexpr std::string_view kVideoBegan = "VIDEOBEGAN";
inline constexpr std::string_view kVideoStopped = "VIDEOSTOPPED";
// Sent as "REWARDAPPROVEDINFO|amount|currency" when a rewarded video ran to its end.
inline constexpr std::string_view kRewardApproved = "REWARDAPPROVEDINFO";
inline constexpr std::string_view kUserClosedEarly = "USERCLOSEDEARLY";
inline constexpr std::string_view kHiddenRewarded = "HIDDENREWARDED";

}  // namespace skycar::sdk::applovin
