/*
 * Makes the AdMob ad objects and answers their loads. Each object gets a weak link back to the
 * client and sends its load through it; the client notes the request and posts the answer to the
 * shared queue, so the callback runs when the queue does.
 */
#include "platform/sdk/admob/admob_client.hpp"

namespace skycar::sdk {

AdMobClient::AdMobClient(SdkContext context)
    : context_(context),
      inventory_({std::string(kInterstitial), std::string(kRewarded), std::string(kBanner)}) {}

void AdMobClient::initialize(std::string app_id) {
  record("initialize");
  // The first successful start wins: later calls are journaled but keep the first app id. An empty
  // id leaves the client unstarted, so another try can succeed.
  if (initialized_) return;
  if (app_id.empty()) {
    context_.log().warning("[AdMob] initialise needs an app id");
    return;
  }
  app_id_ = std::move(app_id);
  initialized_ = true;
  context_.log().info("[AdMob] initialised " + app_id_);
}

std::shared_ptr<admob::BannerView> AdMobClient::create_banner_view(std::string unit_id,
                                                                   admob::AdSize size,
                                                                   admob::AdPosition position) {
  // The constructor is private to its friends, which rules out std::make_shared here.
  std::shared_ptr<admob::BannerView> view(
      new admob::BannerView(weak_from_this(), std::move(unit_id), size, position));
  latest_banner_ = view;
  return view;
}

std::shared_ptr<admob::InterstitialAd> AdMobClient::create_interstitial(std::string unit_id) {
  std::shared_ptr<admob::InterstitialAd> ad(
      new admob::InterstitialAd(weak_from_this(), std::move(unit_id)));
  latest_interstitial_ = ad;
  return ad;
}

admob::RewardedVideoAd& AdMobClient::rewarded_video() {
  // Made on first use because weak_from_this is still empty while the client is being constructed.
  if (!rewarded_) rewarded_.reset(new admob::RewardedVideoAd(weak_from_this()));
  return *rewarded_;
}

void AdMobClient::load(std::string_view format, const std::string& unit_id,
                       const admob::AdRequest& request, LoadDone done) {
  record("request_" + std::string(format));
  requests_.push_back({std::string(format), unit_id, request.test_devices});
  context_.queue.post([this, format = std::string(format), unit_id, done = std::move(done)] {
    // Checked when the queue runs, so connection and fill count as they stand then. The order
    // picks the message: an empty unit id while offline reports the invalid request.
    if (unit_id.empty()) {
      done(false, "Invalid request: no ad unit id");
    } else if (!context_.online()) {
      done(false, "Network Error");
    } else if (!inventory_.has_fill(format)) {
      done(false, "No fill");
    } else {
      done(true, {});
    }
  });
}

}  // namespace skycar::sdk
