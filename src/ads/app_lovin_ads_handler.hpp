#pragma once

#include <string>
#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

// Starts AppLovin and acts on the event strings it sends back: a reward approval pays through
// the shared reward routine; a rewarded load failure is retried within a budget that is
// refilled whenever an event arrives in the menu scene.
class AppLovinAdsHandler : public Behaviour<AppLovinAdsHandler> {
 public:
  static constexpr std::string_view kClassName = "AppLovinAdsHandler";
  static void reflect(Reflect<AppLovinAdsHandler>& r);
  static constexpr int kReloadBudget = 100;

  std::string ActiveSceneName;  // the scene active when the last event arrived
  std::string MenuSceneName;    // the menu scene; the configured one when left empty
  int count = 0;

  // The SDK key, class-wide.
  static std::string get_sdkKey(World& world);
  static void set_sdkKey(World& world, std::string key);

  void start() override;
  void onAppLovinEventReceived(std::string ev);
};

}  // namespace skycar
