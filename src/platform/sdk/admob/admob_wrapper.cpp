/*
 * Drives the AdMob client from a component that holds the unit ids, and offers the same operations
 * through the AdNetwork interface. Requests create or reuse an ad object and start a load, which
 * finishes in a later frame; shows use what has loaded by then. The interstitial and rewarded
 * shows end by requesting a replacement, so one request at the start keeps the cycle going. The
 * interface calls go through a table of member pointers chosen by format.
 */
#include "platform/sdk/admob/admob_wrapper.hpp"

#include "platform/sdk/admob/admob_client.hpp"
#include "platform/sdk/common/guarded.hpp"

namespace skycar::sdk {

void AdMobWrapper::reflect(Reflect<AdMobWrapper>& r) {
  r.field("app_id", &AdMobWrapper::app_id)
      .field("banner_id", &AdMobWrapper::banner_id)
      .field("interstitial_id", &AdMobWrapper::interstitial_id)
      .field("rewarded_id", &AdMobWrapper::rewarded_id)
      .field("banner_size", &AdMobWrapper::banner_size)
      .field("banner_position", &AdMobWrapper::banner_position)
      .method("initialize_app_id", &AdMobWrapper::initialize_app_id)
      .method("request_banner", &AdMobWrapper::request_banner)
      .method("request_interstitial", &AdMobWrapper::request_interstitial)
      .method("request_rewarded_video", &AdMobWrapper::request_rewarded_video)
      .method("has_interstitial", &AdMobWrapper::has_interstitial)
      .method("has_rewarded", &AdMobWrapper::has_rewarded)
      .method("show_interstitial", &AdMobWrapper::show_interstitial)
      .method("show_rewarded", &AdMobWrapper::show_rewarded)
      .method("show_banner", &AdMobWrapper::show_banner)
      .method("hide_banner", &AdMobWrapper::hide_banner);
}

AdMobClient& AdMobWrapper::client() const {
  return world().service<AdMobClient>();
}

void AdMobWrapper::initialize_app_id() {
  client().initialize(app_id);
}

void AdMobWrapper::request_banner() {
  // Dropping the reference is not enough: a banner stays on screen until hidden or destroyed, so
  // the old one would remain beside the new.
  if (banner_) banner_->destroy();
  banner_ = client().create_banner_view(banner_id, banner_size, banner_position);
  banner_->load_ad({});
}

void AdMobWrapper::request_interstitial() {
  interstitial_ = client().create_interstitial(interstitial_id);
  interstitial_->load_ad({});
}

void AdMobWrapper::request_rewarded_video() {
  auto& video = client().rewarded_video();
  std::function<void(const admob::Reward&)> log_reward = [this](const admob::Reward& reward) {
    // The cast cuts off any fraction, so an amount of 2.5 is logged as 2.
    world().log().info("AdMob reward: " + std::to_string(static_cast<int>(reward.amount)) + " " +
                       reward.type);
  };
  // The rewarded video is one object shared through the client, so this assignment replaces the
  // earlier handler instead of adding another.
  video.rewarded = guarded(*this, std::move(log_reward));
  video.load_ad({}, rewarded_id);
}

bool AdMobWrapper::has_interstitial() const {
  // False before the first request and also while a load is still under way.
  return interstitial_ && interstitial_->is_loaded();
}

bool AdMobWrapper::has_rewarded() const {
  return client().rewarded_video().is_loaded();
}

void AdMobWrapper::show_interstitial() {
  if (has_interstitial()) {
    interstitial_->show();
  } else {
    client().record("show_interstitial");  // counted by the ad itself when there is one
    world().log().info("AdMob interstitial not loaded");
  }
  // Runs whether or not an ad was shown. A shown interstitial is used up, so the next one needs a
  // new object and a new load.
  request_interstitial();
}

void AdMobWrapper::show_rewarded() {
  if (has_rewarded()) {
    client().rewarded_video().show();
  } else {
    client().record("show_rewarded");
    world().log().info("AdMob rewarded video not loaded");
  }
  request_rewarded_video();
}

void AdMobWrapper::show_banner() {
  if (banner_) banner_->show();
}

void AdMobWrapper::hide_banner() {
  // The view is kept, so show_banner can bring it back without a new request.
  if (banner_) banner_->hide();
}

}  // namespace skycar::sdk

namespace skycar::sdk {

const FormatCalls<AdMobWrapper>& AdMobWrapper::calls(AdFormat format) {
  using W = AdMobWrapper;
  // Rows must follow the order of AdFormat, whose value is the index: Rewarded is 1 and picks the
  // second row. Reordering either one alone would run another format's operations.
  static constexpr FormatCalls<W> kCalls[] = {
      {&W::has_interstitial, &W::show_interstitial, &W::request_interstitial},
      {&W::has_rewarded, &W::show_rewarded, &W::request_rewarded_video},
      {&W::has_banner, &W::show_banner, &W::request_banner},
  };
  return kCalls[static_cast<std::size_t>(format)];
}

bool AdMobWrapper::ready(AdFormat format, std::string_view) const {
  // The placement is ignored, since the unit ids come from the component's own fields.
  return (this->*calls(format).ready)();
}

void AdMobWrapper::show(AdFormat format, std::string_view, AdResultCallback) {
  (this->*calls(format).show)();
}

void AdMobWrapper::preload(AdFormat format, std::string_view) {
  (this->*calls(format).preload)();
}

}  // namespace skycar::sdk
