/*
 * Loads and shows the client's single rewarded video. Because the object is reused, loads are
 * numbered so that an outdated answer can be told apart, and a loaded video stays valid only while
 * the inventory's generation is unchanged. The reward does not depend on the ad unit.
 */
#include "platform/sdk/admob/rewarded_video_ad.hpp"

#include "platform/sdk/admob/admob_client.hpp"

namespace skycar::sdk::admob {

void RewardedVideoAd::load_ad(const AdRequest& request, const std::string& unit_id) {
  auto client = client_.lock();
  if (!client) return;
  // With loads 1 and 2 both pending, answer 1 finds the counter at 2 and is dropped without an
  // event. A video loaded earlier can still be shown while a new load is pending.
  std::uint64_t id = ++load_id_;
  client->load(AdMobClient::kRewarded, unit_id, request,
               [this, id](bool loaded, const std::string& failure) {
                 auto client = client_.lock();
                 if (!client || id != load_id_) return;
                 if (!loaded) {
                   if (events.failed_to_load) events.failed_to_load(failure);
                   return;
                 }
                 loaded_ = true;
                 generation_ = client->inventory().generation(AdMobClient::kRewarded);
                 if (events.loaded) events.loaded();
               });
}

bool RewardedVideoAd::is_loaded() const {
  auto client = client_.lock();
  return client && loaded_ && generation_ == client->inventory().generation(AdMobClient::kRewarded);
}

void RewardedVideoAd::show() {
  auto client = client_.lock();
  if (!client) return;
  client->record("show_rewarded");
  if (!is_loaded()) {
    client->context().log().info("[AdMob] rewarded video not loaded");
    return;
  }
  loaded_ = false;
  auto displayed = [this] {
    if (events.opening) events.opening();
    if (started) started();
  };
  auto ended = [this](AdShowResult result) {
    // A failed show raises nothing here. A finished one raises the reward and then closed; any
    // other result raises closed alone.
    if (result == AdShowResult::Failed) return;
    if (result == AdShowResult::Finished && rewarded) rewarded({"coins", 1.0});
    if (events.closed) events.closed();
  };
  const std::string id(AdMobClient::kRewarded);
  client->context().screen.show({"admob", id, "[AdMob]", id, displayed, ended});
}

}  // namespace skycar::sdk::admob
