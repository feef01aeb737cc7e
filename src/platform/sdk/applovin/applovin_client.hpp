#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/value.hpp"
#include "platform/sdk/ad_network.hpp"
#include "platform/sdk/common/ad_inventory.hpp"
#include "platform/sdk/common/banner_strip.hpp"
#include "platform/sdk/common/sdk_context.hpp"

namespace skycar::sdk {

// AppLovin's screen position constants for banners.
enum class AppLovinPosition { Left, Center, Right, Top, Bottom };
const EnumInfo& describe_enum(AppLovinPosition);

// The AppLovin client: set the SDK key, initialise, register a listener object by name, then
// preload and show interstitials and load and show rewarded (incentivised) interstitials.
// Nothing is reported to the caller: every outcome arrives as an event string (see
// applovin_events.hpp), sent as the message "onAppLovinEventReceived" to the active object of
// the registered name, on the main thread during a later frame. A shown ad is used up; the
// next one has to be loaded. The reward of a rewarded video is approved when it runs to its end.
class AppLovinClient : public AdNetwork {
 public:
  static constexpr std::string_view kInterstitial = "interstitial";
  static constexpr std::string_view kRewarded = "rewarded";
  static constexpr std::string_view kBanner = "banner";
  // The object the banner is drawn on, while it is on screen.
  static constexpr const char* kBannerObject = "appLovinBanner";

  explicit AppLovinClient(SdkContext context);

  void set_sdk_key(std::string key);
  const std::string& sdk_key() const { return sdk_key_; }
  // Starts only with an SDK key; every ad call before that is ignored (and logged).
  void initialize_sdk();
  bool is_initialized() const { return initialized_; }
  void set_listener(std::string object_name);
  const std::string& listener() const { return listener_; }

  void preload_interstitial();
  bool has_preloaded_interstitial() const;
  void show_interstitial();

  void load_rewarded_interstitial();
  bool is_rewarded_interstitial_ready() const;
  void show_rewarded_interstitial();

  void show_banner(AppLovinPosition x, AppLovinPosition y);
  void hide_banner();
  bool banner_visible() const { return banner_.visible(); }

  // As one of the game's ad networks.
  NetworkId id() const override { return NetworkId::AppLovin; }
  bool ready(AdFormat format, std::string_view placement = {}) const override;
  void show(AdFormat format, std::string_view placement = {},
            AdResultCallback on_result = {}) override;
  void preload(AdFormat format, std::string_view placement = {}) override;

 private:
  friend class Simulation;
  static const FormatCalls<AppLovinClient>& calls(AdFormat format);
  void show_bottom_banner();

  struct Slot {
    bool loading = false;
    bool loaded = false;
    std::uint32_t generation = 0;
  };
  // Records the call; false (and logged) before the SDK has started.
  bool started(std::string_view call);
  bool ready(const Slot& slot, std::string_view placement) const;
  void load(Slot& slot, std::string_view placement, std::string_view loaded_event,
            std::string_view failed_event);
  void send(std::string event);

  SdkContext context_;
  AdInventory inventory_;
  BannerStrip banner_{kBannerObject};
  std::string sdk_key_;
  std::string listener_;
  bool initialized_ = false;
  Slot interstitial_;
  Slot rewarded_;
};

}  // namespace skycar::sdk
