/*
 * Sends a rewarded-video request to the first network that is ready and logs how videos end. The
 * video network reports through the result callback, while an AppLovin grant is handed to
 * RewardGrants to wait for its approval.
 */
#include "frontend/rewarded_video.hpp"

#include <utility>

#include "frontend/reward_grants.hpp"
#include "platform/core/engine.hpp"
#include "platform/sdk/applovin/applovin_client.hpp"
#include "platform/sdk/videonet/video_ad_network.hpp"

namespace skycar {

RewardedVideoNetwork request_rewarded_video(Component& requester, sdk::AdResultCallback on_result,
                                            std::function<void()> on_applovin_reward) {
  World& world = requester.world();
  auto* video = world.find_service<sdk::VideoAdNetwork>();
  // Once this network is ready it takes the request, and the AppLovin callback is dropped unused.
  if (video && video->is_ready(sdk::VideoAdNetwork::kRewardedVideo)) {
    video->show(sdk::VideoAdNetwork::kRewardedVideo, requester, std::move(on_result));
    return RewardedVideoNetwork::VideoNetwork;
  }
  auto* applovin = world.find_service<sdk::AppLovinClient>();
  if (applovin && applovin->is_rewarded_interstitial_ready()) {
    // Another ad on screen would refuse this one, and its end must not pay for it.
    bool screen_was_free = !ad_on_screen(world);
    applovin->show_rewarded_interstitial();
    // Registered after the show call, because await_reward keeps a grant only while an ad is on
    // screen.
    if (screen_was_free && on_applovin_reward)
      RewardGrants::of(world).await_reward(requester, std::move(on_applovin_reward));
    // Names where the request went, even if no ad appeared or no grant was kept.
    return RewardedVideoNetwork::AppLovin;
  }
  return RewardedVideoNetwork::None;
}

void log_rewarded_video_result(World& world, sdk::AdShowResult result) {
  switch (result) {
    case sdk::AdShowResult::Failed:
      world.log().error("The ad failed to be shown.");
      break;
    case sdk::AdShowResult::Skipped:
      world.log().info("The ad was skipped before reaching the end.");
      break;
    case sdk::AdShowResult::Finished:
      world.log().info("The ad was successfully shown.");
      break;
  }
}

}  // namespace skycar
