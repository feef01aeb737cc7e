/*
 * Holds one app's ad settings as flags and text, and lists the same fields for the JSON record
 * support.
 */
#pragma once

#include <string>

#include "platform/services/json_record.hpp"

namespace skycar {

// One app's record in the ad-id server's list; the ids are scrambled.
struct AdIdsFromServer {
  std::string BundleId;
  bool isStaticAdPeriorityMatters = false;
  std::string StaticAdPeriority;
  bool isBannerAdPeriorityMatters = false;
  std::string BannerAdPeriority;
  bool isRewardedAdPeriorityMatters = false;
  std::string RewardedAdPeriority;
  std::string UnityAdIds;
  std::string AdmobBannerAdIds;
  std::string AdmobInsterstitialAdIds;
  std::string AdmobRewardedAdIds;
  // The name is singular here, while the settings key in AdIdsConstants is AdmobAppIds.
  std::string AdmobAppId;
};

// This list repeats the members by name, so a field added, renamed or removed above has to be
// changed here too.
SKYCAR_JSON_RECORD(AdIdsFromServer, BundleId, isStaticAdPeriorityMatters, StaticAdPeriority,
                   isBannerAdPeriorityMatters, BannerAdPeriority, isRewardedAdPeriorityMatters,
                   RewardedAdPeriority, UnityAdIds, AdmobBannerAdIds, AdmobInsterstitialAdIds,
                   AdmobRewardedAdIds, AdmobAppId)

}  // namespace skycar
