#pragma once

#include <string>
#include <string_view>

namespace skycar {

class World;

// The settings keys of the downloaded ad configuration, the two priority values and the
// built-in test ids (configuration values under "ads.").
struct AdIdsConstants {
  static constexpr std::string_view BundleId = "BundleId";
  static constexpr std::string_view isStaticAdPriorityMatters = "isStaticAdPeriorityMatters";
  static constexpr std::string_view StaticAdPriority = "StaticAdPeriority";
  static constexpr std::string_view isBannerAdPriorityMatters = "isBannerAdPeriorityMatters";
  // Stored under the video key, as the installed base of the game already does.
  static constexpr std::string_view BannerAdPriority = "VideoAdPeriority";
  static constexpr std::string_view isRewardedAdPriorityMatters = "isRewardedAdPeriorityMatters";
  static constexpr std::string_view RewardedAdPriority = "RewardedAdPeriority";
  static constexpr std::string_view UnityAdIds = "UnityAdIds";
  static constexpr std::string_view AdmobBannerAdIds = "AdmobBannerAdIds";
  static constexpr std::string_view AdmobInterstitialAdIds = "AdmobInsterstitialAdIds";
  static constexpr std::string_view AdmobRewardedAdIds = "AdmobRewardedAdIds";
  static constexpr std::string_view AdmobAppIds = "AdmobAppIds";
  static constexpr std::string_view doesIdsUpdated = "doesIdsUpdated";

  static constexpr std::string_view AdPriorityUnity = "Unity";
  static constexpr std::string_view AdPriorityAdmob = "Admob";

  static std::string UnityTestAds(World& world);
  static std::string AdmobBannerTestAds(World& world);
  static std::string AdmobInterstitialTestAds(World& world);
  static std::string AdmobRewardedTestAds(World& world);
  static std::string AdmobAppTestIds(World& world);
};

}  // namespace skycar
