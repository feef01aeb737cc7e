// The ad manager's download and storing of the ad ids.
#include <algorithm>
#include <memory>

#include "ads/ad_id_cipher.hpp"
#include "ads/ad_ids_constants.hpp"
#include "ads/ads_calling_manager.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/config.hpp"
#include "platform/services/fetch.hpp"
#include "platform/services/http_config.hpp"
#include "platform/services/network_status.hpp"
#include "platform/services/settings_store.hpp"

namespace skycar {

using K = AdIdsConstants;

struct AdsCallingManager::DecodedIds {
  std::string unity, banner, interstitial, rewarded, app;
};

namespace {

std::string describe_failure(const HttpResponse& response) {
  if (!response.error.empty()) return response.error;
  return "HTTP " + std::to_string(response.status);
}

AdPriorityOrder order_from(std::string_view stored) {
  if (stored == K::AdPriorityUnity) return {AdPriority::Unity, AdPriority::Admob};
  return {AdPriority::Admob, AdPriority::Unity};
}

}  // namespace

Routine AdsCallingManager::ReadJsonDataForAdIds() {
  if (!online(world())) {
    co_await next_frame();
    co_return;
  }
  HttpRequest request = configured_request(world().service<Config>(), serverUrlForLinks);
  request.max_bytes = std::min(request.max_bytes, kMaxAdIdListBytes);
  const HttpResponse response = co_await fetch(world(), request);
  if (!response.ok()) {
    world().log().error("Ad ids download failed: " + describe_failure(response));
    world().service<SettingsStore>().set_string(K::BundleId, "");
    co_return;
  }
  if (!ParseJsonToArrays(response.body) || !SettingGameAdIdsToDataBase()) co_return;
  if (!IdsFoundCheck()) {
    world().log().info("Error Found While Downloading Ids.");
    co_return;
  }
  start_networks();
  co_await wait_seconds(2);
  ShowBannerAd();
}

void AdsCallingManager::start_networks() {
  if (adsContainer) adsContainer->set_active(true);
  SettingAdIdsInGame();
  if (unityAdsManager) unityAdsManager->CallAwake();
  if (!admobAdsManager) return;
  admobAdsManager->request_banner();
  admobAdsManager->request_interstitial();
  admobAdsManager->initialize_app_id();
  admobAdsManager->request_rewarded_video();
}

bool AdsCallingManager::ParseJsonToArrays(std::string_view response) {
  jsonAdIdsForGames.clear();
  AdIdRecordSplit split = split_ad_id_records(response, kMaxAdIdRecords);
  initialAndFinalIndices = std::move(split.records);
  if (split.outcome == AdIdRecordSplit::Outcome::TooMany)
    world().log().error("Ad ids ignored: the list holds more than " +
                        std::to_string(kMaxAdIdRecords) + " records");
  if (split.outcome != AdIdRecordSplit::Outcome::Cut) return false;
  adIdsResponse.assign(response);
  const std::string_view text = adIdsResponse;
  for (const auto& pair : initialAndFinalIndices)
    jsonAdIdsForGames.push_back(text.substr(pair.start, pair.end - pair.start + 1));
  return true;
}

bool AdsCallingManager::SettingGameAdIdsToDataBase() {
  std::vector<AdIdsFromServer> records;
  for (std::size_t k = 0; k < jsonAdIdsForGames.size(); ++k) {
    std::string problem;
    auto record = parse_record<AdIdsFromServer>(jsonAdIdsForGames[k], problem);
    if (!record) {
      world().log().error("Ad ids ignored: record " + std::to_string(k + 1) + " of " +
                          std::to_string(jsonAdIdsForGames.size()) + " is unreadable (" + problem +
                          ")");
      return false;
    }
    records.push_back(std::move(*record));
  }
  std::string own_id = world().service<App>().package_identifier();
  for (const AdIdsFromServer& record : records) {
    if (record.BundleId != own_id) continue;
    if (auto ids = decode(record)) store(record, *ids);
  }
  return true;
}

// A record is checked whole before anything of it is stored, so the stored ids always belong
// together.
std::optional<AdsCallingManager::DecodedIds> AdsCallingManager::decode(
    const AdIdsFromServer& record) const {
  struct Field {
    const char* name;
    const std::string& scrambled;
    std::optional<std::string> (*decoder)(std::string_view);
    std::string DecodedIds::*out;
  };
  const Field fields[] = {
      {"UnityAdIds", record.UnityAdIds, &DecryptUnityAdIds, &DecodedIds::unity},
      {"AdmobBannerAdIds", record.AdmobBannerAdIds, &DecryptBannerAdIds, &DecodedIds::banner},
      {"AdmobInsterstitialAdIds", record.AdmobInsterstitialAdIds, &DecryptInterstitialAdIds,
       &DecodedIds::interstitial},
      {"AdmobRewardedAdIds", record.AdmobRewardedAdIds, &DecryptInterstitialAdIds,
       &DecodedIds::rewarded},
      {"AdmobAppId", record.AdmobAppId, &DecryptAppIds, &DecodedIds::app},
  };
  DecodedIds ids;
  for (const Field& f : fields) {
    std::optional<std::string> plain = f.scrambled.empty() ? std::nullopt : f.decoder(f.scrambled);
    if (!plain) {
      world().log().error(std::string("Ad ids of ") + record.BundleId + " not applied: " + f.name +
                          (f.scrambled.empty() ? " is missing" : " is malformed"));
      return std::nullopt;
    }
    ids.*f.out = std::move(*plain);
  }
  return ids;
}

void AdsCallingManager::store(const AdIdsFromServer& record, const DecodedIds& ids) {
  SettingsStore& s = world().service<SettingsStore>();
  s.set_string(K::BundleId, record.BundleId);
  s.set_int(K::isStaticAdPriorityMatters, record.isStaticAdPeriorityMatters ? 1 : 0);
  s.set_string(K::StaticAdPriority, record.StaticAdPeriority);
  s.set_int(K::isBannerAdPriorityMatters, record.isBannerAdPeriorityMatters ? 1 : 0);
  s.set_string(K::BannerAdPriority, record.BannerAdPeriority);
  s.set_int(K::isRewardedAdPriorityMatters, record.isRewardedAdPeriorityMatters ? 1 : 0);
  s.set_string(K::RewardedAdPriority, record.RewardedAdPeriority);
  s.set_string(K::UnityAdIds, ids.unity);
  s.set_string(K::AdmobBannerAdIds, ids.banner);
  s.set_string(K::AdmobInterstitialAdIds, ids.interstitial);
  s.set_string(K::AdmobRewardedAdIds, ids.rewarded);
  s.set_string(K::AdmobAppIds, ids.app);
  s.set_int(K::doesIdsUpdated, 1);
}

std::optional<std::string> AdsCallingManager::DecryptUnityAdIds(std::string_view text) {
  return ads::unscramble_game_id(text);
}

std::optional<std::string> AdsCallingManager::DecryptBannerAdIds(std::string_view text) {
  return ads::unscramble_admob_id(text, '/');
}

std::optional<std::string> AdsCallingManager::DecryptInterstitialAdIds(std::string_view text) {
  return ads::unscramble_admob_id(text, '/');
}

std::optional<std::string> AdsCallingManager::DecryptAppIds(std::string_view text) {
  return ads::unscramble_admob_id(text, '~');
}

void AdsCallingManager::SettingAdIdsInGame() {
  SettingsStore& s = world().service<SettingsStore>();
  World& w = world();
  if (admobAdsManager) {
    admobAdsManager->banner_id = s.get_string(K::AdmobBannerAdIds, K::AdmobBannerTestAds(w));
    admobAdsManager->interstitial_id =
        s.get_string(K::AdmobInterstitialAdIds, K::AdmobInterstitialTestAds(w));
    admobAdsManager->rewarded_id = s.get_string(K::AdmobRewardedAdIds, K::AdmobRewardedTestAds(w));
    admobAdsManager->app_id = s.get_string(K::AdmobAppIds, K::AdmobAppTestIds(w));
  }
  if (unityAdsManager)
    unityAdsManager->androidGameId = s.get_string(K::UnityAdIds, K::UnityTestAds(w));
  isBannerAdPeriorityMatters = s.get_int(K::isBannerAdPriorityMatters, 0) != 0;
  isStaticAdPeriorityMatters = s.get_int(K::isStaticAdPriorityMatters, 0) != 0;
  isRewardedAdPeriorityMatters = s.get_int(K::isRewardedAdPriorityMatters, 0) != 0;
  const std::string unity(K::AdPriorityUnity);
  if (isBannerAdPeriorityMatters)
    bannerAdPriority = order_from(s.get_string(K::BannerAdPriority, unity));
  if (isStaticAdPeriorityMatters)
    staticAdPriority = order_from(s.get_string(K::StaticAdPriority, unity));
  if (isRewardedAdPeriorityMatters)
    rewardedAdPriority = order_from(s.get_string(K::RewardedAdPriority, unity));
}

}  // namespace skycar
