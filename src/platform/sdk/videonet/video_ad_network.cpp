/*
 * Serves video and banner ads from a local inventory of placements that either have fill or do
 * not. A show request is resolved to a placement name, journalled and checked, then ends in one of
 * three ways: a Failed report, the banner strip or the shared ad screen. The overloads taking an
 * ad format only pick a placement name and join the same path. Nothing is ready until initialize
 * has accepted a game id.
 */
#include "platform/sdk/videonet/video_ad_network.hpp"

#include "platform/sdk/simulation.hpp"

#include "platform/sdk/common/guarded.hpp"

namespace skycar::sdk {

namespace {

constexpr const char* kTag = "[VideoAds]";
constexpr const char* kNetwork = "videonet";
constexpr Vec2 kBannerSize{320.f, 50.f};

}  // namespace

VideoAdNetwork::VideoAdNetwork(SdkContext context)
    : context_(context),
      inventory_({std::string(kVideo), std::string(kRewardedVideo), std::string(kInterstitial),
                  std::string(kBanner)}) {}

// The call is journalled before the checks, so repeated and refused calls count too. An empty id
// leaves the network uninitialised, and a later call with a proper id can still start it.
void VideoAdNetwork::initialize(std::string game_id, bool test_mode) {
  context_.journal.record(kNetwork, "initialize");
  if (initialized_) return;
  if (game_id.empty()) {
    context_.log().warning(std::string(kTag) + " initialise needs a game id");
    return;
  }
  game_id_ = std::move(game_id);
  test_mode_ = test_mode;
  initialized_ = true;
  context_.log().info(std::string(kTag) + " initialised " + game_id_ +
                      (test_mode_ ? " (test mode)" : ""));
}

bool VideoAdNetwork::is_ready(std::string_view placement) const {
  return initialized_ && inventory_.has_fill(resolve(placement));
}

void VideoAdNetwork::show(std::string_view placement, AdResultCallback on_result) {
  // The journal gets the resolved name, so an empty placement is counted as "show:video".
  std::string name(resolve(placement));
  context_.journal.record(kNetwork, "show:" + name);
  if (!is_ready(name)) {
    context_.log().info(std::string(kTag) + " " + name + " not ready");
    report_later(std::move(on_result), AdShowResult::Failed);
    return;
  }
  if (name == kBanner) {
    show_banner(std::move(on_result));
    return;
  }
  context_.screen.show({kNetwork, name, kTag, name, {}, std::move(on_result)});
}

void VideoAdNetwork::show(std::string_view placement, Component& owner,
                          AdResultCallback on_result) {
  // The wrapper is non-empty even around an empty callback, so a report is still queued; the
  // wrapper then finds nothing to call.
  show(placement, guarded(owner, std::move(on_result)));
}

void VideoAdNetwork::hide_banner() {
  context_.journal.record(kNetwork, "hide_banner");
  banner_.hide();
}

bool Simulation::set_fill(VideoAdNetwork& network, std::string_view placement, bool fill) {
  return network.inventory_.set_fill(network.resolve(placement), fill);
}

std::string_view VideoAdNetwork::resolve(std::string_view placement) const {
  return placement.empty() ? default_placement() : placement;
}

void VideoAdNetwork::report_later(AdResultCallback on_result, AdShowResult result) {
  if (on_result) context_.queue.post([on_result, result] { on_result(result); });
}

void VideoAdNetwork::show_banner(AdResultCallback on_result) {
  context_.log().info(std::string(kTag) + " show banner");
  // Half way across and at the very bottom: the strip sits centred on the lower edge.
  banner_.show(context_.world, {0.5f, 1.f}, kBannerSize);
  report_later(std::move(on_result), AdShowResult::Finished);
}

}  // namespace skycar::sdk

namespace skycar::sdk {

namespace {
// An explicit placement wins over the format. Interstitial without one yields an empty name, which
// resolve() later turns into "video"; the "interstitial" placement has to be asked for by name.
std::string_view placement_of(AdFormat format, std::string_view placement) {
  if (!placement.empty()) return placement;
  switch (format) {
    case AdFormat::Interstitial:
      break;
    case AdFormat::Rewarded:
      return VideoAdNetwork::kRewardedVideo;
    case AdFormat::Banner:
      return VideoAdNetwork::kBanner;
  }
  return {};
}
}  // namespace

bool VideoAdNetwork::ready(AdFormat format, std::string_view placement) const {
  return is_ready(placement_of(format, placement));
}

void VideoAdNetwork::show(AdFormat format, std::string_view placement, AdResultCallback on_result) {
  show(placement_of(format, placement), std::move(on_result));
}

void VideoAdNetwork::preload(AdFormat, std::string_view) {}  // placements fill by themselves

}  // namespace skycar::sdk
