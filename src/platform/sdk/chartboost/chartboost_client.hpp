#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ad_network.hpp"
#include "platform/sdk/chartboost/chartboost_listener.hpp"
#include "platform/sdk/chartboost/chartboost_location.hpp"
#include "platform/sdk/common/ad_inventory.hpp"
#include "platform/sdk/common/sdk_context.hpp"

namespace skycar::sdk {

// The Chartboost client: interstitials and rewarded videos cached and shown at named
// locations, with events to subscribed listeners. It starts by itself with the app settings.
// Ads are cached automatically: a location with fill holds an ad, also again right after one
// was shown there; `cache_*` answers with a cache or load-failure event during a later frame.
// Showing at a location with nothing cached reports a load failure (NoAdFound).
class ChartboostClient : public AdNetwork {
 public:
  static constexpr int kRewardedVideoReward = 1;

  explicit ChartboostClient(SdkContext context);

  void set_app_settings(std::string app_id, std::string app_signature);
  const std::string& app_id() const { return app_id_; }
  const std::string& app_signature() const { return app_signature_; }

  bool has_interstitial(ChartboostLocation location) const;
  void cache_interstitial(ChartboostLocation location);
  void show_interstitial(ChartboostLocation location);

  bool has_rewarded_video(ChartboostLocation location) const;
  void cache_rewarded_video(ChartboostLocation location);
  void show_rewarded_video(ChartboostLocation location);

  // As one of the game's ad networks: the placement is a location's name; no banners.
  NetworkId id() const override { return NetworkId::Chartboost; }
  bool ready(AdFormat format, std::string_view placement = {}) const override;
  void show(AdFormat format, std::string_view placement = {},
            AdResultCallback on_result = {}) override;
  void preload(AdFormat format, std::string_view placement = {}) override;

  // A listener stays subscribed until removed; remove it before it goes.
  void add_listener(ChartboostListener& listener);
  void remove_listener(ChartboostListener& listener);

  // Raises one event on every subscribed listener now, as if the SDK had sent it.
  void raise(const std::function<void(ChartboostListener&)>& event);

 private:
  friend class Simulation;

  enum class Kind { Interstitial, RewardedVideo };
  struct OnScreen {
    Kind kind;
    ChartboostLocation location;
  };
  void record(std::string_view call, ChartboostLocation location);
  bool has(Kind kind, ChartboostLocation location) const;
  void cache(Kind kind, ChartboostLocation location);
  void show(Kind kind, ChartboostLocation location);
  bool display_allowed(Kind kind, ChartboostLocation location);
  void fail(Kind kind, ChartboostLocation location, ChartboostError error);
  void fail_later(Kind kind, ChartboostLocation location, ChartboostError error);
  void ended(Kind kind, ChartboostLocation location, AdShowResult result);
  template <class F>
  void notify(F event);

  SdkContext context_;
  AdInventory inventory_;
  std::string app_id_;
  std::string app_signature_;
  std::vector<ChartboostListener*> listeners_;
  std::optional<OnScreen> on_screen_;
};

}  // namespace skycar::sdk
