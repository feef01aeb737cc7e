/*
 * Script commands that play an ad network's part and check how the game used the networks.
 * ad-event calls the listener or callbacks the game registered, while the expect commands read the
 * shared ad screen, the banner objects in the world and the call journal. ScriptError marks a
 * badly written command, ScriptFailure a game that is not in the expected state. The call counts
 * and the position of expect-shown both start when the commands are added, so add them before the
 * script plays.
 */
#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>

#include "app/script_runner.hpp"
#include "platform/core/world.hpp"
#include "platform/sdk/ad_networks.hpp"
#include "platform/sdk/applovin/applovin_events.hpp"

namespace skycar {

namespace {

using sdk::AdNetworks;
using sdk::ChartboostListener;
using sdk::ChartboostLocation;

const char* const kNetworks = "admob, applovin, chartboost or videonet";

// Names the expect commands accept, matched exactly. ad_event has its own dispatch, so a new
// network needs an entry in both places and in kNetworks.
bool known_network(const std::string& name) {
  return name == "admob" || name == "applovin" || name == "chartboost" || name == "videonet";
}

// The event text is passed on as it stands, so the script must spell it as the game's handler
// expects. No registered listener and a registered name without an object both end as a
// ScriptFailure, told apart by the message.
void applovin_event(ScriptRunner& r, const std::string& event) {
  const std::string& listener = r.world().service<sdk::AppLovinClient>().listener();
  GameObject* target = listener.empty() ? nullptr : r.world().find_object(listener, false);
  if (!target)
    throw ScriptFailure("an active AppLovin listener object, saw " +
                        (listener.empty() ? std::string("none registered") : "no " + listener));
  target->send_message(sdk::applovin::kEventMethod, Value(event));
}

using ChartboostEvent = std::function<void(ChartboostListener&, ChartboostLocation)>;

// Event names, case included, mapped to the listener call each stands for. The map is built on the
// first call and lives until the program ends, so iterators into it stay good. Both load failures
// pass no_ad; a script cannot pick another error.
const std::map<std::string, ChartboostEvent>& chartboost_events() {
  using L = ChartboostListener;
  using C = ChartboostLocation;
  constexpr auto no_ad = sdk::ChartboostError::NoAdFound;
  static const std::map<std::string, ChartboostEvent> events{
      {"didCacheInterstitial", [](L& l, C c) { l.did_cache_interstitial(c); }},
      {"didFailToLoadInterstitial", [](L& l, C c) { l.did_fail_to_load_interstitial(c, no_ad); }},
      {"didDisplayInterstitial", [](L& l, C c) { l.did_display_interstitial(c); }},
      {"didClickInterstitial", [](L& l, C c) { l.did_click_interstitial(c); }},
      {"didCloseInterstitial", [](L& l, C c) { l.did_close_interstitial(c); }},
      {"didDismissInterstitial", [](L& l, C c) { l.did_dismiss_interstitial(c); }},
      {"didCacheRewardedVideo", [](L& l, C c) { l.did_cache_rewarded_video(c); }},
      {"didFailToLoadRewardedVideo",
       [](L& l, C c) { l.did_fail_to_load_rewarded_video(c, no_ad); }},
      {"didDisplayRewardedVideo", [](L& l, C c) { l.did_display_rewarded_video(c); }},
      {"didClickRewardedVideo", [](L& l, C c) { l.did_click_rewarded_video(c); }},
      {"didCompleteRewardedVideo",
       [](L& l, C c) {
         l.did_complete_rewarded_video(c, sdk::ChartboostClient::kRewardedVideoReward);
       }},
      {"didCloseRewardedVideo", [](L& l, C c) { l.did_close_rewarded_video(c); }},
      {"didDismissRewardedVideo", [](L& l, C c) { l.did_dismiss_rewarded_video(c); }},
  };
  return events;
}

// Event and location are both resolved before raise, so a bad line reaches no listener. A left-out
// location becomes Default. The lambda refers to locals of this call and must not be kept after it
// returns.
void chartboost_event(ScriptRunner& r, const std::string& name, const std::string& where) {
  auto event = chartboost_events().find(name);
  if (event == chartboost_events().end())
    throw ScriptError("unknown Chartboost event '" + name + "' (see docs/console.md)");
  auto location = sdk::chartboost_location(where.empty() ? "Default" : where);
  if (!location) throw ScriptError("unknown Chartboost location '" + where + "'");
  r.world().service<sdk::ChartboostClient>().raise(
      [&](ChartboostListener& l) { event->second(l, *location); });
}

// Fires at most one callback, and one the game did not set is skipped without an error. Words not
// listed here, such as started, do nothing, which lets admob_event pass on the words that only a
// rewarded video has.
void raise_admob(const sdk::admob::AdEvents& events, const std::string& what) {
  if (what == "loaded" && events.loaded) events.loaded();
  if (what == "failed" && events.failed_to_load) events.failed_to_load("No fill");
  if (what == "opening" && events.opening) events.opening();
  if (what == "closed" && events.closed) events.closed();
  if (what == "leaving" && events.leaving_application) events.leaving_application();
}

void admob_event(ScriptRunner& r, const std::string& name) {
  // Cut at the first dash: rewarded-failed gives kind rewarded and what failed. Without a dash
  // what stays empty, matches no known word and ends in the unknown-event error.
  auto dash = name.find('-');
  std::string kind = name.substr(0, dash);
  std::string what = dash == std::string::npos ? "" : name.substr(dash + 1);
  static const char* const kWhat[] = {"loaded", "failed", "opening", "closed", "leaving"};
  bool common = false;
  for (const char* w : kWhat) common = common || what == w;
  auto& client = r.world().service<sdk::AdMobClient>();
  if (kind == "rewarded" && (common || what == "started" || what == "rewarded")) {
    auto& video = client.rewarded_video();
    if (what == "started" && video.started) video.started();
    if (what == "rewarded" && video.rewarded) video.rewarded({"coins", 1.0});
    raise_admob(video.events, what);
  } else if (kind == "interstitial" && common) {
    auto ad = client.latest_interstitial();
    if (!ad) throw ScriptFailure("an AdMob interstitial the game holds, saw none");
    raise_admob(ad->events, what);
  } else if (kind == "banner" && common) {
    auto view = client.latest_banner_view();
    if (!view) throw ScriptFailure("an AdMob banner view the game holds, saw none");
    raise_admob(view->events, what);
  } else {
    throw ScriptError("unknown AdMob event '" + name + "' (see docs/console.md)");
  }
}

void ad_event(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() < 2 || l.words.size() > 3)
    throw ScriptError("usage: ad-event NETWORK EVENT [LOCATION]");
  const std::string& network = l.words[0];
  const std::string& event = l.words[1];
  std::string location = l.words.size() == 3 ? l.words[2] : "";
  // Chartboost leaves first because it alone takes a location; past this point a location is
  // refused, even before the network name is checked.
  if (network == "chartboost") return chartboost_event(r, event, location);
  if (!location.empty()) throw ScriptError("ad-event: only Chartboost events take a LOCATION");
  if (network == "applovin") return applovin_event(r, event);
  if (network == "admob") return admob_event(r, event);
  if (network == "videonet")
    throw ScriptError("the video network reports through result callbacks; use ad-result");
  throw ScriptError("unknown ad network '" + network + "'; expected " + kNetworks);
}

// A Chartboost ad may be named by its location alone, whatever its kind.
bool names_ad(const sdk::ShownAd& ad, const std::string& network, const std::string& placement) {
  if (ad.network != network) return false;
  if (ad.id == placement) return true;
  // An id of the form a:b also answers to b, cut at the first colon. Without a colon only the full
  // id matches.
  auto colon = ad.id.find(':');
  return network == "chartboost" && colon != std::string::npos &&
         ad.id.substr(colon + 1) == placement;
}

// A running total: ads that came before the kept list plus those in it. The position in seen uses
// this scale, so it stays meaningful when the list no longer starts at the first ad.
std::size_t shown_so_far(const sdk::AdScreen& screen) {
  return screen.shown_before() + screen.shown().size();
}

void add_expect_shown(ScriptRunner& r) {
  // How many ads had come on screen at the previous expect-shown.
  auto seen = std::make_shared<std::size_t>(shown_so_far(r.world().service<AdNetworks>().screen()));
  r.add_command("expect-shown", [seen](ScriptRunner& r, const ScriptLine& l) {
    bool none = l.words.size() == 1 && l.words[0] == "none";
    if (!none && l.words.size() != 2)
      throw ScriptError("usage: expect-shown NETWORK PLACEMENT or expect-shown none");
    if (!none && !known_network(l.words[0]))
      throw ScriptError("unknown ad network '" + l.words[0] + "'; expected " + kNetworks);
    const sdk::AdScreen& screen = r.world().service<AdNetworks>().screen();
    const auto& shown = screen.shown();
    // Index of the first ad not yet looked at. With 3 ads before the list, 2 in it and seen at 4,
    // it is 4 - 3 = 1. A seen of 1 is raised to 3 and gives 0, the oldest kept ad; a seen of 7 is
    // lowered to 5 and gives 2, the end of the list, which reads as none.
    std::size_t from = std::min(std::max(*seen, screen.shown_before()), shown_so_far(screen)) -
                       screen.shown_before();
    *seen = shown_so_far(screen);
    std::string saw = from < shown.size() ? shown[from].network + " " + shown[from].id : "none";
    // Only the first new ad is compared, and seen has already moved past all of them, pass or
    // fail: when two ads came, the next expect-shown does not look at the second.
    bool ok = none ? from == shown.size()
                   : from < shown.size() && names_ad(shown[from], l.words[0], l.words[1]);
    std::string wanted = none ? "no full-screen ad" : l.words[0] + " " + l.words[1];
    if (!ok) throw ScriptFailure(wanted + " shown first, saw " + saw);
  });
}

// Looks for the networks' banner objects in the world, not at the calls made. Names found are
// joined, so AdMob and AppLovin banners together read as "admob, applovin" and match no single
// network: a second banner fails the check too.
void expect_banner(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() != 1) throw ScriptError("usage: expect-banner NETWORK|none");
  const std::string& want = l.words[0];
  if (want != "none" && !known_network(want))
    throw ScriptError("unknown ad network '" + want + "'; expected " + kNetworks + " or none");
  static const std::pair<const char*, const char*> kBanners[] = {
      {"admob", sdk::admob::BannerView::kObjectName},
      {"applovin", sdk::AppLovinClient::kBannerObject},
      {"videonet", sdk::VideoAdNetwork::kBannerObject}};
  std::string saw;
  for (const auto& [network, object] : kBanners)
    if (r.world().find_object(object, false))
      saw += (saw.empty() ? "" : ", ") + std::string(network);
  if (saw.empty()) saw = "none";
  if (saw != want) throw ScriptFailure("banner " + want + " on screen, saw " + saw);
}

void expect_calls(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() != 3) throw ScriptError("usage: expect-calls NETWORK CALL N");
  const std::string& network = l.words[0];
  if (!known_network(network))
    throw ScriptError("unknown ad network '" + network + "'; expected " + kNetworks);
  int want = 0;
  try {
    want = std::stoi(l.words[2]);
  } catch (const std::exception&) {
    throw ScriptError("expect-calls: N is a whole number, got '" + l.words[2] + "'");
  }
  const auto& journal = r.world().service<AdNetworks>().journal();
  int saw = journal.count(network, l.words[1]);
  if (saw != want)
    throw ScriptFailure(network + " " + l.words[1] + " called " + std::to_string(want) +
                        " times, saw " + std::to_string(saw) + " (" + journal.summary(network) +
                        ")");
}

}  // namespace

void add_ad_check_commands(ScriptRunner& r) {
  r.world().service<AdNetworks>().journal().reset();  // calls count from the script's start
  r.add_command("ad-event", ad_event);
  add_expect_shown(r);
  r.add_command("expect-banner", expect_banner);
  r.add_command("expect-calls", expect_calls);
  // Restarts the call counts only; the position kept by expect-shown is left alone.
  r.add_command("reset-calls", [](ScriptRunner& r, const ScriptLine& l) {
    if (!l.words.empty()) throw ScriptError("usage: reset-calls");
    r.world().service<AdNetworks>().journal().reset();
  });
}

}  // namespace skycar
