/*
 * Simulates an ad network whose outcomes reach the game only as event strings sent to one named
 * object. Ad calls other than hiding the banner pass through `started`, which turns them away
 * until `initialize_sdk` has succeeded with a key. A load is answered later from the main-thread
 * queue; a full-screen ad takes callbacks to the shared AdScreen, and both routes end in `send`.
 * The ad-network overrides at the end pick the same public calls from a table by format.
 */
#include "platform/sdk/applovin/applovin_client.hpp"

#include "platform/core/game_object.hpp"
#include "platform/sdk/applovin/applovin_events.hpp"

namespace skycar::sdk {

namespace {

constexpr const char* kTag = "[AppLovin]";
constexpr const char* kNetwork = "applovin";
constexpr Vec2 kBannerSize{320.f, 50.f};
// Appended to the approval event, giving "REWARDAPPROVEDINFO|1|coins"; the leading bar separates
// the two parts.
constexpr const char* kRewardInfo = "|1|coins";

// Both axes share this mapping, so the argument's place decides the axis: `show_banner(Center,
// Bottom)` becomes {0.5, 1}.
float fraction(AppLovinPosition p) {
  switch (p) {
    case AppLovinPosition::Left:
    case AppLovinPosition::Top:
      return 0.f;
    case AppLovinPosition::Right:
    case AppLovinPosition::Bottom:
      return 1.f;
    case AppLovinPosition::Center:
      break;
  }
  return 0.5f;
}

}  // namespace

// The unnamed argument only selects the overload. The numbers must follow the declaration order of
// the enum in the header.
const EnumInfo& describe_enum(AppLovinPosition) {
  static const EnumInfo info{"AppLovinPosition",
                             {{"Left", 0}, {"Center", 1}, {"Right", 2}, {"Top", 3}, {"Bottom", 4}}};
  return info;
}

AppLovinClient::AppLovinClient(SdkContext context)
    : context_(context),
      inventory_({std::string(kInterstitial), std::string(kRewarded), std::string(kBanner)}) {}

void AppLovinClient::set_sdk_key(std::string key) {
  context_.journal.record(kNetwork, "set_sdk_key");
  sdk_key_ = std::move(key);
}

void AppLovinClient::set_listener(std::string object_name) {
  context_.journal.record(kNetwork, "set_listener");
  listener_ = std::move(object_name);
}

void AppLovinClient::initialize_sdk() {
  context_.journal.record(kNetwork, "initialize_sdk");
  // A repeated call is journaled but changes nothing, so a key set after a successful start is
  // stored without a restart. An empty key leaves the client unstarted, and a later call can try
  // again.
  if (initialized_) return;
  if (sdk_key_.empty()) {
    context_.log().warning(std::string(kTag) + " initialise needs an SDK key");
    return;
  }
  initialized_ = true;
  context_.log().info(std::string(kTag) + " initialised");
}

// The journal gets the name with underscores and the log keeps the spaces: "show banner" is
// recorded as "show_banner". Refused calls are journaled too.
bool AppLovinClient::started(std::string_view call) {
  std::string name(call);
  for (char& c : name) c = c == ' ' ? '_' : c;
  context_.journal.record(kNetwork, name);
  if (!initialized_)
    context_.log().info(std::string(kTag) + " not initialised: " + std::string(call));
  return initialized_;
}

// An ad can expire without its slot being touched: one loaded in generation 0 stops counting once
// the placement is emptied and moves to generation 1, although `loaded` stays true.
bool AppLovinClient::ready(const Slot& slot, std::string_view placement) const {
  return slot.loaded && slot.generation == inventory_.generation(placement);
}

void AppLovinClient::load(Slot& slot, std::string_view placement, std::string_view loaded_event,
                          std::string_view failed_event) {
  // A request made while a load is pending, or while an ad is ready, is dropped without an event
  // of its own.
  if (slot.loading || ready(slot, placement)) return;
  slot.loading = true;
  // The task keeps a reference to the slot and unowned string views, so the client must outlive it
  // and callers must pass text that lasts, as the constants here do. Connection and fill are
  // judged when the task runs, not when the load was asked for.
  context_.queue.post([this, &slot, placement, loaded_event, failed_event] {
    // Cleared before the event goes out, so a listener that answers a failure by loading again is
    // not turned away as a duplicate.
    slot.loading = false;
    if (context_.online() && inventory_.has_fill(placement)) {
      slot.loaded = true;
      slot.generation = inventory_.generation(placement);
      send(std::string(loaded_event));
    } else {
      send(std::string(failed_event));
    }
  });
}

void AppLovinClient::preload_interstitial() {
  if (started("preload interstitial"))
    load(interstitial_, kInterstitial, applovin::kLoadedInterstitial,
         applovin::kLoadInterstitialFailed);
}

bool AppLovinClient::has_preloaded_interstitial() const {
  return ready(interstitial_, kInterstitial);
}

void AppLovinClient::show_interstitial() {
  if (!started("show interstitial")) return;
  if (!has_preloaded_interstitial()) {
    context_.log().info(std::string(kTag) + " no interstitial preloaded");
    return;
  }
  // The ad is used up here, before the screen decides. If the screen refuses it, another load is
  // needed.
  interstitial_.loaded = false;
  context_.screen.show({kNetwork, std::string(kInterstitial), kTag, std::string(kInterstitial),
                        [this] { send(std::string(applovin::kDisplayedInterstitial)); },
                        [this](AdShowResult result) {
                          // A failed ad was never displayed, so a hidden event would have no
                          // displayed event to match.
                          if (result != AdShowResult::Failed)
                            send(std::string(applovin::kHiddenInterstitial));
                        }});
}

void AppLovinClient::load_rewarded_interstitial() {
  if (started("load rewarded interstitial"))
    load(rewarded_, kRewarded, applovin::kLoadedRewarded, applovin::kLoadFailed);
}

bool AppLovinClient::is_rewarded_interstitial_ready() const {
  return ready(rewarded_, kRewarded);
}

void AppLovinClient::show_rewarded_interstitial() {
  if (!started("show rewarded interstitial")) return;
  if (!is_rewarded_interstitial_ready()) {
    context_.log().info(std::string(kTag) + " no rewarded interstitial loaded");
    return;
  }
  rewarded_.loaded = false;
  auto displayed = [this] {
    send(std::string(applovin::kDisplayedRewarded));
    send(std::string(applovin::kVideoBegan));
  };
  // A full run sends stopped, reward approved, hidden; an early close sends stopped, closed early,
  // hidden. Hidden comes last in both, and a failed show sends nothing.
  auto ended = [this](AdShowResult result) {
    if (result == AdShowResult::Failed) return;
    send(std::string(applovin::kVideoStopped));
    if (result == AdShowResult::Finished) {
      send(std::string(applovin::kRewardApproved) + kRewardInfo);
    } else {
      send(std::string(applovin::kUserClosedEarly));
    }
    send(std::string(applovin::kHiddenRewarded));
  };
  context_.screen.show(
      {kNetwork, std::string(kRewarded), kTag, std::string(kRewarded), displayed, ended});
}

void AppLovinClient::show_banner(AppLovinPosition x, AppLovinPosition y) {
  if (!started("show banner")) return;
  // Banners have no load step, so fill is checked at the moment of showing. A refusal is only
  // logged and leaves a banner that is already up in place.
  if (!context_.online() || !inventory_.has_fill(kBanner)) {
    context_.log().info(std::string(kTag) + " no banner to show");
    return;
  }
  banner_.show(context_.world, {fraction(x), fraction(y)}, kBannerSize);
}

void AppLovinClient::hide_banner() {
  context_.journal.record(kNetwork, "hide_banner");
  banner_.hide();
}

// Called from the main-thread queue and the screen's reports, so already during a frame.
void AppLovinClient::send(std::string event) {
  if (listener_.empty()) return;
  // The name is looked up again for each event, so the object may be created or replaced after
  // registration. With no match the event is dropped.
  if (GameObject* target = context_.world.find_object(listener_, false))
    target->send_message(applovin::kEventMethod, Value(std::move(event)));
}

}  // namespace skycar::sdk

namespace skycar::sdk {

const FormatCalls<AppLovinClient>& AppLovinClient::calls(AdFormat format) {
  using C = AppLovinClient;
  // The format's numeric value is the row index, so rows must keep the order of AdFormat. Each row
  // holds ready, show and preload; the banner's null marks that it has nothing to preload.
  static constexpr FormatCalls<C> kCalls[] = {
      {&C::has_preloaded_interstitial, &C::show_interstitial, &C::preload_interstitial},
      {&C::is_rewarded_interstitial_ready, &C::show_rewarded_interstitial,
       &C::load_rewarded_interstitial},
      {&C::is_initialized, &C::show_bottom_banner, nullptr},
  };
  return kCalls[static_cast<std::size_t>(format)];
}

void AppLovinClient::show_bottom_banner() {
  show_banner(AppLovinPosition::Center, AppLovinPosition::Bottom);
}

// A banner counts as ready once the SDK has started; its fill is tested only by `show_banner`.
bool AppLovinClient::ready(AdFormat format, std::string_view) const {
  return (this->*calls(format).ready)();
}

// Placement and callback are unused here, since outcomes go to the listener object as events.
void AppLovinClient::show(AdFormat format, std::string_view, AdResultCallback) {
  (this->*calls(format).show)();
}

void AppLovinClient::preload(AdFormat format, std::string_view) {
  if (auto preload = calls(format).preload) (this->*preload)();
}

}  // namespace skycar::sdk
