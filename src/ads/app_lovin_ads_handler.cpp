/*
 * Brings the AppLovin client up at start and then reacts to the strings it reports. An event that
 * gets past the guard runs through the same tests in turn: a reward is paid, the sound is muted
 * while an ad is on screen, and used or failed ads are loaded again. The key lives in SceneAdIds
 * rather than here, so it has to be written there before start reads it.
 */
#include "ads/app_lovin_ads_handler.hpp"

#include <memory>

#include "ads/scene_ad_ids.hpp"
#include "frontend/data_handler.hpp"
#include "platform/sdk/applovin/applovin_client.hpp"
#include "platform/sdk/applovin/applovin_events.hpp"
#include "platform/services/network_status.hpp"
#include "platform/services/settings_store.hpp"
#include "platform/world/audio_system.hpp"
#include "state/scene_names.hpp"
#include "state/settings_keys.hpp"

namespace skycar {

namespace {

void set_master_volume(World& world, float volume) {
  if (auto* audio = world.find_service<AudioSystem>()) audio->set_master_volume(volume);
}

}  // namespace

void AppLovinAdsHandler::reflect(Reflect<AppLovinAdsHandler>& r) {
  r.field("ActiveSceneName", &AppLovinAdsHandler::ActiveSceneName)
      .field("MenuSceneName", &AppLovinAdsHandler::MenuSceneName)
      .field("count", &AppLovinAdsHandler::count)
      .world_property("sdkKey", &AppLovinAdsHandler::get_sdkKey, &AppLovinAdsHandler::set_sdkKey)
      .method("onAppLovinEventReceived", &AppLovinAdsHandler::onAppLovinEventReceived);
}

std::string AppLovinAdsHandler::get_sdkKey(World& world) {
  return SceneAdIds::of(world).applovinSdkKey;
}

void AppLovinAdsHandler::set_sdkKey(World& world, std::string value) {
  SceneAdIds::of(world).applovinSdkKey = std::move(value);
}

void AppLovinAdsHandler::start() {
  world().dont_destroy_on_load(game_object());
  if (MenuSceneName.empty()) MenuSceneName = SceneNames::of(world()).main_menu;
  auto* applovin = world().find_service<sdk::AppLovinClient>();
  if (!applovin) return;
  applovin->set_sdk_key(get_sdkKey(world()));
  applovin->initialize_sdk();
  applovin->load_rewarded_interstitial();
  // The listener is given by object name, so the object must keep its name and outlive scene
  // changes, which is what dont_destroy_on_load above is for.
  applovin->set_listener(game_object().name());
  applovin->preload_interstitial();
}

void AppLovinAdsHandler::onAppLovinEventReceived(std::string ev) {
  auto* client = world().find_service<sdk::AppLovinClient>();
  if (!client || !online(world())) return;
  ActiveSceneName = world().active_scene();
  if (ActiveSceneName == MenuSceneName) count = 0;
  auto& applovin = *client;
  // Searched for inside the string, so text around the marker does not matter; the events below
  // must match whole.
  if (ev.find(sdk::applovin::kRewardApproved) != std::string::npos) {
    world().service<SettingsStore>().set_string(settings_key::kAppLovinRewardMarker,
                                                "rewarded ad is called");
    set_master_volume(world(), 1.f);
    DataHandler::RewardedAdWatched(world());
    applovin.load_rewarded_interstitial();
  }
  if (ev == sdk::applovin::kDisplayedInterstitial || ev == sdk::applovin::kVideoBegan) {
    applovin.preload_interstitial();
    set_master_volume(world(), 0.f);
  }
  if (ev == sdk::applovin::kHiddenInterstitial || ev == sdk::applovin::kVideoStopped)
    set_master_volume(world(), 1.f);
  // With no event from the menu scene in between, the 100th failure brings count to 100 and later
  // ones are ignored.
  if (ev == sdk::applovin::kLoadFailed && count < kReloadBudget) {
    ++count;
    applovin.load_rewarded_interstitial();
  }
}

}  // namespace skycar
