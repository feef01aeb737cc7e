#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_id_record_splitter.hpp"
#include "ads/ad_ids_from_server.hpp"
#include "ads/ad_periority.hpp"
#include "ads/unity_ads.hpp"
#include "platform/core/engine.hpp"
#include "platform/sdk/admob/admob_wrapper.hpp"

namespace skycar {

// The game's one ad manager, kept across scenes. At its first activation it downloads the
// ad-id list, stores this app's record and starts AdMob and the video ad network with it;
// then it dispatches each ad request to one of the two networks, by the downloaded priority
// of the ad kind or, without one, taking turns.
class AdsCallingManager : public Behaviour<AdsCallingManager> {
 public:
  static constexpr std::string_view kClassName = "AdsCallingManager";
  static void reflect(Reflect<AdsCallingManager>& r);

  std::string serverUrlForLinks;
  Ref<sdk::AdMobWrapper> admobAdsManager;
  Ref<UnityAds> unityAdsManger;
  bool isBannerAdPeriorityMatters = false;
  AdPeriorityOrder bannerAdPeriority{AdPeriority::Admob, AdPeriority::Unity};
  bool isStaticAdPeriorityMatters = false;
  AdPeriorityOrder staticAdPeriority{AdPeriority::Admob, AdPeriority::Unity};
  bool isRewardedAdPeriorityMatters = false;
  AdPeriorityOrder rewardedAdPeriority{AdPeriority::Admob, AdPeriority::Unity};
  Ref<GameObject> adsContainer;
  std::vector<JsonStringInitialAndFinalIndex> initialAndFinalIndices;
  std::string adIdsResponse;                        // the one copy the records point into
  std::vector<std::string_view> jsonAdIdsForGames;  // views into adIdsResponse

  // The turns, class-wide: 0 or 1 each.
  static int get_bannerAdNum(World& world);
  static void set_bannerAdNum(World& world, int turn);
  static int get_staticAdNum(World& world);
  static void set_staticAdNum(World& world, int turn);
  static AdsCallingManager* AdsInstance(World& world);

  void awake() override;
  void on_enable() override;

  // Download and storing of the ad ids.
  Routine ReadJsonDataForAdIds();
  // Cuts the body into flat record texts; false when it cannot be cut.
  bool ParseJsonToArrays(std::string_view response);
  // Stores this app's records; false when a record text is not a JSON object.
  bool SettingGameAdIdsToDataBase();
  static std::optional<std::string> DecrytUnityAdIds(std::string_view text);
  static std::optional<std::string> DecrytBannerAdIds(std::string_view text);
  static std::optional<std::string> DecrytInterstitialAdIds(std::string_view text);
  static std::optional<std::string> DecrytAppIds(std::string_view text);
  void SettingAdIdsInGame();
  bool IdsFoundCheck() const;

  // Dispatch.
  void ShowStaticAd();
  void ShowVideoAd();
  void ShowRewardedAd();
  void ShowBannerAd();

 private:
  struct DecodedIds;
  std::optional<DecodedIds> decode(const AdIdsFromServer& record) const;
  void store(const AdIdsFromServer& record, const DecodedIds& ids);
  void start_networks();
  bool guard(std::string_view line) const;
  bool video_ready(std::string_view placement) const;
  void show_video(std::string_view placement);
  bool admob_interstitial_ready() const;
  bool admob_rewarded_ready() const;

  bool download_started_ = false;
};

}  // namespace skycar
