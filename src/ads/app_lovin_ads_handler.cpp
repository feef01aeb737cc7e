#include "ads/app_lovin_ads_handler.hpp"

#include <memory>

#include "frontend/data_handler.hpp"
#include "platform/sdk/applovin/applovin_client.hpp"
#include "platform/sdk/applovin/applovin_events.hpp"
#include "platform/services/config.hpp"
#include "platform/services/network_status.hpp"
#include "platform/services/settings_store.hpp"
#include "platform/world/audio_system.hpp"

namespace skycar {

namespace {

struct AppLovinKey {
  std::string sdkKey;
};

AppLovinKey& key(World& world) {
  if (auto* k = world.find_service<AppLovinKey>()) return *k;
  return world.own(std::make_shared<AppLovinKey>());
}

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
  return key(world).sdkKey;
}

void AppLovinAdsHandler::set_sdkKey(World& world, std::string value) {
  key(world).sdkKey = std::move(value);
}

void AppLovinAdsHandler::start() {
  world().dont_destroy_on_load(game_object());
  if (MenuSceneName.empty()) {
    auto* config = world().find_service<Config>();
    MenuSceneName = config ? config->text("scenes.main_menu", "MainMenu") : "MainMenu";
  }
  auto* applovin = world().find_service<sdk::AppLovinClient>();
  if (!applovin) return;
  applovin->set_sdk_key(get_sdkKey(world()));
  applovin->initialize_sdk();
  applovin->load_rewarded_interstitial();
  applovin->set_listener(game_object().name());
  applovin->preload_interstitial();
}

void AppLovinAdsHandler::onAppLovinEventReceived(std::string ev) {
  auto* client = world().find_service<sdk::AppLovinClient>();
  if (!client || !online(world())) return;
  ActiveSceneName = world().active_scene();
  if (ActiveSceneName == MenuSceneName) count = 0;
  auto& applovin = *client;
  if (ev.find(sdk::applovin::kRewardApproved) != std::string::npos) {
    world().service<SettingsStore>().set_string("a", "rewarded ad is called");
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
  if (ev == sdk::applovin::kLoadFailed && count < kReloadBudget) {
    ++count;
    applovin.load_rewarded_interstitial();
  }
}

}  // namespace skycar
