#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_id_record_splitter.hpp"
#include "ads/ad_ids_from_server.hpp"
#include "ads/ad_priority.hpp"
#include "ads/unity_ads.hpp"
#include "platform/core/engine.hpp"
#include "platform/sdk/admob/admob_wrapper.hpp"

namespace skycar {

// The networks an ad request is offered to, in turn: AdPriority::Admob is AdMob's wrapper,
// AdPriority::Unity the UnityAds adapter (both answer sdk::AdNetwork).
using AdNetworkOrder = std::span<const AdPriority>;

// The game's one ad manager, kept across scenes. At its first activation it downloads the
// ad-id list, stores this app's record and starts AdMob and the video ad network with it;
// then it dispatches each ad request to one of the two networks, by the downloaded priority
// of the ad kind or, without one, taking turns.
class AdsCallingManager : public Behaviour<AdsCallingManager>,
                          public SingleInstance<AdsCallingManager> {
 public:
  static constexpr std::string_view kClassName = "AdsCallingManager";
  static void reflect(Reflect<AdsCallingManager>& r);

  std::string serverUrlForLinks;
  Ref<sdk::AdMobWrapper> admobAdsManager;
  Ref<UnityAds> unityAdsManager;
  bool isBannerAdPeriorityMatters = false;
  AdPriorityOrder bannerAdPriority{AdPriority::Admob, AdPriority::Unity};
  bool isStaticAdPeriorityMatters = false;
  AdPriorityOrder staticAdPriority{AdPriority::Admob, AdPriority::Unity};
  bool isRewardedAdPeriorityMatters = false;
  AdPriorityOrder rewardedAdPriority{AdPriority::Admob, AdPriority::Unity};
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
  static std::optional<std::string> DecryptUnityAdIds(std::string_view text);
  static std::optional<std::string> DecryptBannerAdIds(std::string_view text);
  static std::optional<std::string> DecryptInterstitialAdIds(std::string_view text);
  static std::optional<std::string> DecryptAppIds(std::string_view text);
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
  sdk::AdNetwork* network(sdk::NetworkId id) const;
  // The first of the two networks in `order` that is ready shows; false when neither is.
  bool show_first_ready(AdNetworkOrder order, sdk::AdFormat format,
                        std::string_view video_placement);

  bool download_started_ = false;
};

}  // namespace skycar
