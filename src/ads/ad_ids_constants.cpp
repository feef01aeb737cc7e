/*
 * Reads the built-in test ids from the world's Config service, one key per id, through a shared
 * helper. A world without that service yields an empty string rather than an error, so a caller
 * that needs an id has to test for empty itself.
 */
#include "ads/ad_ids_constants.hpp"

#include "platform/core/world.hpp"
#include "platform/services/config.hpp"

namespace skycar {

namespace {

std::string configured(World& world, std::string_view key) {
  auto* config = world.find_service<Config>();
  return config ? config->text(key) : std::string();
}

}  // namespace

std::string AdIdsConstants::UnityTestAds(World& world) {
  return configured(world, "ads.unity_game_id");
}

std::string AdIdsConstants::AdmobBannerTestAds(World& world) {
  return configured(world, "ads.admob_banner_id");
}

std::string AdIdsConstants::AdmobInterstitialTestAds(World& world) {
  return configured(world, "ads.admob_interstitial_id");
}

std::string AdIdsConstants::AdmobRewardedTestAds(World& world) {
  return configured(world, "ads.admob_rewarded_id");
}

std::string AdIdsConstants::AdmobAppTestIds(World& world) {
  return configured(world, "ads.admob_app_id");
}

}  // namespace skycar
