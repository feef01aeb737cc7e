// The ad manager's download and storing of the ad ids.
#include <algorithm>
#include <memory>

#include "ads/ad_id_cipher.hpp"
#include "ads/ad_ids_constants.hpp"
#include "ads/ads_calling_manager.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/config.hpp"
#include "platform/services/http_client.hpp"
#include "platform/services/http_config.hpp"
#include "platform/services/network_status.hpp"
#include "platform/services/settings_store.hpp"

namespace skycar {

using K = AdIdsConstants;

// The plain ids of one record, gathered here so that store receives either a full set or nothing.
struct AdsCallingManager::DecodedIds {
  std::string unity, banner, interstitial, rewarded, app;
};

namespace {

// A missing NetworkStatus service counts as offline.
bool online(World& world) {
  auto* status = world.find_service<NetworkStatus>();
  return status && status->reachable();
}

std::string describe_failure(const HttpResponse& response) {
  // The client's own error text wins; the status is used only when there is none, giving for
  // example "HTTP 404".
  if (!response.error.empty()) return response.error;
  return "HTTP " + std::to_string(response.status);
}

AdPeriorityOrder order_from(std::string_view stored) {
  // Only the exact Unity value puts Unity first; an empty or unknown text gives AdMob first.
  if (stored == K::AdPeriorityUnity) return {AdPeriority::Unity, AdPeriority::Admob};
  return {AdPeriority::Admob, AdPeriority::Unity};
}

}  // namespace

// Runs over many frames: download, cut, store, check, start the networks, then show a banner. Each
// stage that fails ends the routine, and on_enable does not start it again for this component, so
// the networks then stay unstarted by it.
Routine AdsCallingManager::ReadJsonDataForAdIds() {
  if (!online(world())) {
    co_await next_frame();
    co_return;
  }
  const Config& config = world().service<Config>();
  HttpRequest request = configured_request(config, serverUrlForLinks);
  // The smaller of the configured limit and the list's own limit applies, so configuration can
  // tighten the cap but not raise it.
  request.max_bytes = std::min(request.max_bytes, kMaxAdIdListBytes);
  std::shared_ptr<HttpCall> call = world().service<HttpClient>().get(request);
  while (!call->done()) co_await next_frame();
  const HttpResponse& response = call->response();
  if (!response.ok()) {
    world().log().error("Ad ids download failed: " + describe_failure(response));
    // Blanking BundleId makes IdsFoundCheck fail, which switches off ad requests even if ids from
    // an earlier download are stored.
    world().service<SettingsStore>().set_string(K::BundleId, "");
    co_return;
  }
  // Both steps report failure before anything is stored, so an unreadable list leaves the settings
  // as they were, unlike a failed download.
  if (!ParseJsonToArrays(response.body) || !SettingGameAdIdsToDataBase()) co_return;
  // This looks at the store, not at the list just read: if the list had no usable record for this
  // app, matching ids stored earlier still pass.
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
  // The ids must reach the network objects before CallAwake and the requests below make use of
  // them.
  SettingAdIdsInGame();
  if (unityAdsManger) unityAdsManger->CallAwake();
  if (!admobAdsManager) return;
  admobAdsManager->request_banner();
  admobAdsManager->request_interstitial();
  admobAdsManager->initialize_app_id();
  admobAdsManager->request_rewarded_video();
}

bool AdsCallingManager::ParseJsonToArrays(std::string_view response) {
  // The views point into adIdsResponse, so they are dropped before that string is overwritten.
  // After a failed cut the list is therefore empty, not stale.
  jsonAdIdsForGames.clear();
  AdIdRecordSplit split = split_ad_id_records(response, kMaxAdIdRecords);
  initialAndFinalIndices = std::move(split.records);
  if (split.outcome == AdIdRecordSplit::Outcome::TooMany)
    world().log().error("Ad ids ignored: the list holds more than " +
                        std::to_string(kMaxAdIdRecords) + " records");
  if (split.outcome != AdIdRecordSplit::Outcome::Cut) return false;
  // The views need text that lives as long as the manager; the response body belongs to the call,
  // which the routine releases when it ends.
  adIdsResponse.assign(response);
  const std::string_view text = adIdsResponse;
  // Ends are inclusive, hence the + 1: a record from 2 to 4 is 3 characters long, both braces
  // included.
  for (const auto& pair : initialAndFinalIndices)
    jsonAdIdsForGames.push_back(text.substr(pair.start, pair.end - pair.start + 1));
  return true;
}

bool AdsCallingManager::SettingGameAdIdsToDataBase() {
  // All records are parsed before any is stored, so one unreadable record, even another app's,
  // rejects the whole list.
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
  // If several records carry this app's id, the last one that decodes wins, as each store
  // overwrites the one before. Finding none is not a failure here; the caller's IdsFoundCheck
  // decides.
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
  // One row per id: where the scrambled text is, how to decode it and which member receives it. A
  // new id needs a row here, a member in DecodedIds and a line in store.
  struct Field {
    const char* name;
    const std::string& scrambled;
    std::optional<std::string> (*decoder)(std::string_view);
    std::string DecodedIds::*out;
  };
  const Field fields[] = {
      {"UnityAdIds", record.UnityAdIds, &DecrytUnityAdIds, &DecodedIds::unity},
      {"AdmobBannerAdIds", record.AdmobBannerAdIds, &DecrytBannerAdIds, &DecodedIds::banner},
      {"AdmobInsterstitialAdIds", record.AdmobInsterstitialAdIds, &DecrytInterstitialAdIds,
       &DecodedIds::interstitial},
      {"AdmobRewardedAdIds", record.AdmobRewardedAdIds, &DecrytInterstitialAdIds,
       &DecodedIds::rewarded},
      {"AdmobAppId", record.AdmobAppId, &DecrytAppIds, &DecodedIds::app},
  };
  DecodedIds ids;
  for (const Field& f : fields) {
    // An empty field is sorted out before the decoder runs, so that the log can tell a missing id
    // from a malformed one.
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
  // This is the value IdsFoundCheck compares with the app's package identifier. Flags are stored
  // as 0 or 1 and read back with a test against 0.
  s.set_string(K::BundleId, record.BundleId);
  s.set_int(K::isStaticAdPeriorityMatters, record.isStaticAdPeriorityMatters ? 1 : 0);
  s.set_string(K::StaticAdPeriority, record.StaticAdPeriority);
  s.set_int(K::isBannerAdPeriorityMatters, record.isBannerAdPeriorityMatters ? 1 : 0);
  s.set_string(K::BannerAdPeriority, record.BannerAdPeriority);
  s.set_int(K::isRewardedAdPeriorityMatters, record.isRewardedAdPeriorityMatters ? 1 : 0);
  s.set_string(K::RewardedAdPeriority, record.RewardedAdPeriority);
  s.set_string(K::UnityAdIds, ids.unity);
  s.set_string(K::AdmobBannerAdIds, ids.banner);
  s.set_string(K::AdmobInsterstitialAdIds, ids.interstitial);
  s.set_string(K::AdmobRewardedAdIds, ids.rewarded);
  s.set_string(K::AdmobAppIds, ids.app);
  s.set_int(K::doesIdsUpdated, 1);
}

std::optional<std::string> AdsCallingManager::DecrytUnityAdIds(std::string_view text) {
  return ads::unscramble_game_id(text);
}

std::optional<std::string> AdsCallingManager::DecrytBannerAdIds(std::string_view text) {
  return ads::unscramble_admob_id(text, '/');
}

std::optional<std::string> AdsCallingManager::DecrytInterstitialAdIds(std::string_view text) {
  return ads::unscramble_admob_id(text, '/');
}

std::optional<std::string> AdsCallingManager::DecrytAppIds(std::string_view text) {
  return ads::unscramble_admob_id(text, '~');
}

// Copies the stored ids and priorities into the network objects and this manager, with the
// configured test ids as defaults for keys the store lacks.
void AdsCallingManager::SettingAdIdsInGame() {
  SettingsStore& s = world().service<SettingsStore>();
  World& w = world();
  if (admobAdsManager) {
    admobAdsManager->banner_id = s.get_string(K::AdmobBannerAdIds, K::AdmobBannerTestAds(w));
    admobAdsManager->interstitial_id =
        s.get_string(K::AdmobInsterstitialAdIds, K::AdmobInsterstitialTestAds(w));
    admobAdsManager->rewarded_id = s.get_string(K::AdmobRewardedAdIds, K::AdmobRewardedTestAds(w));
    admobAdsManager->app_id = s.get_string(K::AdmobAppIds, K::AdmobAppTestIds(w));
  }
  if (unityAdsManger)
    unityAdsManger->androidGameId = s.get_string(K::UnityAdIds, K::UnityTestAds(w));
  isBannerAdPeriorityMatters = s.get_int(K::isBannerAdPeriorityMatters, 0) != 0;
  isStaticAdPeriorityMatters = s.get_int(K::isStaticAdPeriorityMatters, 0) != 0;
  isRewardedAdPeriorityMatters = s.get_int(K::isRewardedAdPeriorityMatters, 0) != 0;
  const std::string unity(K::AdPeriorityUnity);
  // The order is read only when the priority matters, since it is ignored otherwise. With the flag
  // set but no order stored, the default puts Unity first.
  if (isBannerAdPeriorityMatters)
    bannerAdPeriority = order_from(s.get_string(K::BannerAdPeriority, unity));
  if (isStaticAdPeriorityMatters)
    staticAdPeriority = order_from(s.get_string(K::StaticAdPeriority, unity));
  if (isRewardedAdPeriorityMatters)
    rewardedAdPeriority = order_from(s.get_string(K::RewardedAdPeriority, unity));
}

}  // namespace skycar
