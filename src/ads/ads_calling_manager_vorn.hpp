#pragma once

#include <memory>
#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/core/template.hpp"
#include "platform/sdk/ad_network.hpp"
#include "platform/sdk/chartboost/chartboost_location.hpp"
#include "platform/services/ping_service.hpp"

namespace skycar {

enum class AdLocation { MainMenu, Selection, Pause, GameEnd };
const EnumInfo& describe_enum(AdLocation);

// An interstitial placement: enabling its object is the request. It shows a loading panel,
// waits a moment, checks that the internet answers and then shows an ad by the rules of its
// location; the level end walks the networks in the remote priority order.
class AdsCallingManagerVorn : public Behaviour<AdsCallingManagerVorn> {
 public:
  static constexpr std::string_view kClassName = "AdsCallingManagerVorn";
  static void reflect(Reflect<AdsCallingManagerVorn>& r);
  static constexpr float kDelay = 0.3f;  // real seconds

  Template AdLoadingPanel;
  AdLocation adLocation = AdLocation::MainMenu;
  int count = 0;
  bool isMainMenuEnd = false;
  bool isMainMenuStart = false;
  bool isGameLoopEnd = false;
  bool isStatic = false;
  Ref<GameObject> AdloadP;

  void on_enable() override;
  void WaitToAdLoad();
  void InternetResponse(bool resp, std::shared_ptr<PingCall> ping);
  void AdsCall();
  int AdsShowInitialFlag() const;

  void ShowMainMenuAd();
  void ShowSelectionAd();
  void ShowPauseAd();
  void ShowGameEndAd();

  void AdSequence();
  void CallNetwork(int adnum);
  // One attempt on one network (Chartboost at one location), as the chain makes it.
  template <sdk::NetworkId kNetwork, sdk::ChartboostLocation kAt = sdk::ChartboostLocation::Static>
  void step_on() {
    attempt(kNetwork, kAt);
  }

 private:
  Routine wait_to_ad_load();
  void set_flags(bool main_menu_end, bool game_loop_end, bool is_static);
  void remove_panel();
  bool menu_order(sdk::ChartboostLocation show_at);
  // One step of the fallback chain: show when ready, else go on to the next step.
  void attempt(sdk::NetworkId id, sdk::ChartboostLocation at);
  void pause_order(bool remove_loading_panel);
  // Chartboost is asked at `at`, and only while promoted; the others ignore it.
  bool interstitial_ready(sdk::NetworkId id, sdk::ChartboostLocation at);
  void show_interstitial(sdk::NetworkId id, sdk::ChartboostLocation at);
  bool reachable() const;
};

}  // namespace skycar
