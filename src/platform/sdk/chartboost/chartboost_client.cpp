/*
 * Simulates an ad network that stores no loaded ads: a location has one whenever the inventory has
 * fill and that same ad is not on screen. The public calls journal themselves and then share one
 * private path keyed by ad kind and location. Showing tests the shared screen, then availability,
 * then the listeners' consent, before the ad goes to AdScreen, whose result `ended` turns into
 * listener events. Cache answers and refusals for a busy screen or missing ad pass through the
 * queue, so they arrive after the call has returned.
 */
#include "platform/sdk/chartboost/chartboost_client.hpp"

#include <algorithm>

namespace skycar::sdk {

namespace {

constexpr const char* kTag = "[Chartboost]";
constexpr const char* kNetwork = "chartboost";

// These names become the inventory's keys, so they must equal what `to_string` gives for a
// location; a name that differs would count as unknown and have no fill.
std::vector<std::string> location_names() {
  std::vector<std::string> names;
  for (const auto& [name, value] : describe_enum(ChartboostLocation{}).values)
    names.emplace_back(name);
  return names;
}

}  // namespace

// Iterating over a copy keeps the loop valid while `listeners_` changes, and the second lookup
// skips a listener removed during this event, whose object may already be gone. With A and B
// subscribed, if A removes B, B is not called. A listener added meanwhile first hears the next
// event.
template <class F>
void ChartboostClient::notify(F event) {
  // A listener may unsubscribe others (or itself) from inside an event.
  auto snapshot = listeners_;
  for (auto* listener : snapshot)
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
      event(*listener);
}

// Gives outside callers a way in without the template, whose body is visible only in this source
// file.
void ChartboostClient::raise(const std::function<void(ChartboostListener&)>& event) {
  notify(event);
}

ChartboostClient::ChartboostClient(SdkContext context)
    : context_(context), inventory_(location_names()) {}

void ChartboostClient::set_app_settings(std::string app_id, std::string app_signature) {
  context_.journal.record(kNetwork, "set_app_settings");
  app_id_ = std::move(app_id);
  app_signature_ = std::move(app_signature);
}

bool ChartboostClient::has_interstitial(ChartboostLocation location) const {
  return has(Kind::Interstitial, location);
}
void ChartboostClient::cache_interstitial(ChartboostLocation location) {
  record("cache_interstitial", location);
  cache(Kind::Interstitial, location);
}
void ChartboostClient::show_interstitial(ChartboostLocation location) {
  record("show_interstitial", location);
  show(Kind::Interstitial, location);
}
bool ChartboostClient::has_rewarded_video(ChartboostLocation location) const {
  return has(Kind::RewardedVideo, location);
}
void ChartboostClient::cache_rewarded_video(ChartboostLocation location) {
  record("cache_rewarded_video", location);
  cache(Kind::RewardedVideo, location);
}
void ChartboostClient::show_rewarded_video(ChartboostLocation location) {
  record("show_rewarded_video", location);
  show(Kind::RewardedVideo, location);
}

// Writes entries such as "show_interstitial:Default". Callers record before any check, so refused
// requests appear in the journal too.
void ChartboostClient::record(std::string_view call, ChartboostLocation location) {
  context_.journal.record(kNetwork, std::string(call) + ":" + std::string(to_string(location)));
}

// Subscribing twice keeps one entry, so an event reaches a listener once. Only the pointer is
// kept, not ownership.
void ChartboostClient::add_listener(ChartboostListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
    listeners_.push_back(&listener);
}

void ChartboostClient::remove_listener(ChartboostListener& listener) {
  std::erase(listeners_, &listener);
}

// Only the exact pair is blocked: an interstitial showing at Default leaves the rewarded video at
// Default available. The connection plays no part here; only `cache` looks at it.
bool ChartboostClient::has(Kind kind, ChartboostLocation location) const {
  // The ad on screen is used up; the next one is cached once it closes.
  if (on_screen_ && on_screen_->kind == kind && on_screen_->location == location) return false;
  return inventory_.has_fill(to_string(location));
}

// Nothing is stored; the task only reports the state it finds when it runs. The connection is
// tested first, so being offline with no fill reports InternetUnavailable, not NoAdFound.
void ChartboostClient::cache(Kind kind, ChartboostLocation location) {
  context_.queue.post([this, kind, location] {
    if (!context_.online()) {
      fail(kind, location, ChartboostError::InternetUnavailable);
    } else if (!inventory_.has_fill(to_string(location))) {
      fail(kind, location, ChartboostError::NoAdFound);
    } else if (kind == Kind::Interstitial) {
      notify([&](ChartboostListener& l) { l.did_cache_interstitial(location); });
    } else {
      notify([&](ChartboostListener& l) { l.did_cache_rewarded_video(location); });
    }
  });
}

void ChartboostClient::show(Kind kind, ChartboostLocation location) {
  // The screen is shared, so another network's ad also blocks this one. Testing it before `has`
  // matters: asking again for the ad now playing would otherwise be reported as NoAdFound.
  if (context_.screen.showing()) {
    fail_later(kind, location, ChartboostError::ImpressionAlreadyVisible);
    return;
  }
  if (!has(kind, location)) {
    fail_later(kind, location, ChartboostError::NoAdFound);
    return;
  }
  std::string placement = (kind == Kind::Interstitial ? "interstitial at " : "rewarded video at ") +
                          std::string(to_string(location));
  // Asked last, so listeners are consulted only about an ad that is available. A refusal is logged
  // and raises no event.
  if (!display_allowed(kind, location)) {
    context_.log().info(std::string(kTag) + " " + placement + " declined");
    return;
  }
  // From here `has` answers false for this ad, even before the screen announces it; `ended` lifts
  // that.
  on_screen_ = OnScreen{kind, location};
  auto displayed = [this, kind, location] {
    notify([&](ChartboostListener& l) {
      if (kind == Kind::Interstitial) {
        l.did_display_interstitial(location);
      } else {
        l.did_display_rewarded_video(location);
      }
    });
  };
  std::string id = (kind == Kind::Interstitial ? "interstitial:" : "rewarded_video:") +
                   std::string(to_string(location));
  context_.screen.show(
      {kNetwork, id, kTag, placement, displayed,
       [this, kind, location](AdShowResult result) { ended(kind, location, result); }});
}

// One refusal is enough, but the remaining listeners are still asked, because the answer is taken
// before it is combined. With no listeners the ad is allowed.
bool ChartboostClient::display_allowed(Kind kind, ChartboostLocation location) {
  bool allowed = true;
  notify([&](ChartboostListener& l) {
    bool ok = kind == Kind::Interstitial ? l.should_display_interstitial(location)
                                         : l.should_display_rewarded_video(location);
    allowed = allowed && ok;
  });
  return allowed;
}

void ChartboostClient::fail(Kind kind, ChartboostLocation location, ChartboostError error) {
  notify([&](ChartboostListener& l) {
    if (kind == Kind::Interstitial) {
      l.did_fail_to_load_interstitial(location, error);
    } else {
      l.did_fail_to_load_rewarded_video(location, error);
    }
  });
}

// Queued so that a failure does not reach listeners while the caller is still inside its show
// call.
void ChartboostClient::fail_later(Kind kind, ChartboostLocation location, ChartboostError error) {
  context_.queue.post([this, kind, location, error] { fail(kind, location, error); });
}

void ChartboostClient::ended(Kind kind, ChartboostLocation location, AdShowResult result) {
  // Cleared before the events go out, so a listener told of the close already finds the location
  // available again if it has fill.
  if (on_screen_ && on_screen_->kind == kind && on_screen_->location == location)
    on_screen_.reset();
  // The ad never came on screen, so listeners get a load failure in place of close and dismiss.
  if (result == AdShowResult::Failed) {
    fail(kind, location, ChartboostError::Internal);
    return;
  }
  // A finished video raises complete with reward 1, then close, then dismiss; a skipped one raises
  // only the last two. For interstitials, finished and skipped look the same.
  notify([&](ChartboostListener& l) {
    if (kind == Kind::Interstitial) {
      l.did_close_interstitial(location);
      l.did_dismiss_interstitial(location);
      return;
    }
    if (result == AdShowResult::Finished)
      l.did_complete_rewarded_video(location, kRewardedVideoReward);
    l.did_close_rewarded_video(location);
    l.did_dismiss_rewarded_video(location);
  });
}

}  // namespace skycar::sdk

namespace skycar::sdk {

namespace {
// A name that matches no location falls back to Default, so a mistyped placement acts on Default
// instead of failing.
ChartboostLocation location_of(std::string_view placement) {
  return chartboost_location(placement).value_or(ChartboostLocation::Default);
}
}  // namespace

bool ChartboostClient::ready(AdFormat format, std::string_view placement) const {
  if (format == AdFormat::Interstitial) return has_interstitial(location_of(placement));
  if (format == AdFormat::Rewarded) return has_rewarded_video(location_of(placement));
  return false;
}

// Formats other than these two do nothing. The callback is unused, as results go to the listeners.
void ChartboostClient::show(AdFormat format, std::string_view placement, AdResultCallback) {
  if (format == AdFormat::Interstitial) show_interstitial(location_of(placement));
  if (format == AdFormat::Rewarded) show_rewarded_video(location_of(placement));
}

void ChartboostClient::preload(AdFormat format, std::string_view placement) {
  if (format == AdFormat::Interstitial) cache_interstitial(location_of(placement));
  if (format == AdFormat::Rewarded) cache_rewarded_video(location_of(placement));
}

}  // namespace skycar::sdk
