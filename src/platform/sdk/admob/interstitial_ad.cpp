/*
 * Carries one interstitial from load to show. A successful load marks it with the inventory's
 * current generation, and it counts as loaded only while that number still matches. Showing uses
 * the mark up and hands the screen callbacks that raise the opening and closed events.
 */
#include "platform/sdk/admob/interstitial_ad.hpp"

#include "platform/sdk/admob/admob_client.hpp"

namespace skycar::sdk::admob {

void InterstitialAd::load_ad(const AdRequest& request) {
  auto client = client_.lock();
  if (!client || destroyed_) return;
  client->load(AdMobClient::kInterstitial, unit_id_, request,
               [self = shared_from_this()](bool loaded, const std::string& failure) {
                 auto client = self->client_.lock();
                 if (!client || self->destroyed_) return;
                 if (!loaded) {
                   if (self->events.failed_to_load) self->events.failed_to_load(failure);
                   return;
                 }
                 self->loaded_ = true;
                 // If this stores 3 and the inventory later moves to 4, is_loaded turns false
                 // although the flag is still set.
                 self->generation_ = client->inventory().generation(AdMobClient::kInterstitial);
                 if (self->events.loaded) self->events.loaded();
               });
}

bool InterstitialAd::is_loaded() const {
  auto client = client_.lock();
  return client && loaded_ && !destroyed_ &&
         generation_ == client->inventory().generation(AdMobClient::kInterstitial);
}

void InterstitialAd::show() {
  auto client = client_.lock();
  if (!client) return;
  client->record("show_interstitial");
  if (!is_loaded()) {
    client->context().log().info("[AdMob] interstitial not loaded");
    return;
  }
  // Cleared before the screen takes over, so a second show is refused, even one made from the
  // opening handler. A show that fails uses the ad up as well.
  loaded_ = false;
  // The callbacks own the ad, so its events still arrive after the game has dropped it.
  auto self = shared_from_this();
  const std::string id(AdMobClient::kInterstitial);
  client->context().screen.show({"admob", id, "[AdMob]", id,
                                 [self] {
                                   if (self->events.opening) self->events.opening();
                                 },
                                 [self](AdShowResult result) {
                                   if (result != AdShowResult::Failed && self->events.closed)
                                     self->events.closed();
                                 }});
}

}  // namespace skycar::sdk::admob
