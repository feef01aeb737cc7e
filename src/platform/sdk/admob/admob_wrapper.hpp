#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/sdk/ad_network.hpp"
#include "platform/sdk/admob/banner_view.hpp"
#include "platform/sdk/admob/interstitial_ad.hpp"

namespace skycar::sdk {

class AdMobClient;

// The component that comes with the AdMob client: it holds the ad unit ids and the current
// banner view and interstitial, and shows them on request. The banner is a smart banner at the
// top of the screen unless configured otherwise; a show operation with nothing loaded logs so, and
// every show operation then requests the next ad. Rewards of the rewarded video are only logged.
class AdMobWrapper : public Behaviour<AdMobWrapper>, public AdNetwork {
 public:
  static constexpr std::string_view kClassName = "AdMobWrapper";
  static void reflect(Reflect<AdMobWrapper>& r);

  std::string app_id;
  std::string banner_id;
  std::string interstitial_id;
  std::string rewarded_id;
  admob::AdSize banner_size = admob::AdSize::SmartBanner;
  admob::AdPosition banner_position = admob::AdPosition::Top;

  void initialize_app_id();
  // A new banner view in place of the current one, which is destroyed.
  void request_banner();
  void request_interstitial();
  void request_rewarded_video();

  bool has_interstitial() const;
  bool has_rewarded() const;
  void show_interstitial();
  void show_rewarded();
  void show_banner();
  void hide_banner();

  // As one of the game's ad networks: AdMob through its unit ids; a banner counts as ready
  // once requested.
  NetworkId id() const override { return NetworkId::AdMob; }
  bool ready(AdFormat format, std::string_view placement = {}) const override;
  void show(AdFormat format, std::string_view placement = {},
            AdResultCallback on_result = {}) override;
  void preload(AdFormat format, std::string_view placement = {}) override;

  const std::shared_ptr<admob::BannerView>& banner() const { return banner_; }
  const std::shared_ptr<admob::InterstitialAd>& interstitial() const { return interstitial_; }

 private:
  static const FormatCalls<AdMobWrapper>& calls(AdFormat format);
  bool has_banner() const { return banner_ != nullptr; }
  AdMobClient& client() const;

  std::shared_ptr<admob::BannerView> banner_;
  std::shared_ptr<admob::InterstitialAd> interstitial_;
};

}  // namespace skycar::sdk
