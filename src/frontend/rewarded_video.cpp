#include "frontend/rewarded_video.hpp"

#include <utility>

#include "frontend/reward_grants.hpp"
#include "platform/core/engine.hpp"
#include "platform/sdk/ad_networks.hpp"
#include "platform/sdk/common/guarded.hpp"

namespace skycar {

namespace {

using sdk::NetworkId;

// The networks a rewarded video is asked of, in turn.
constexpr NetworkId kRewardedVideoOrder[] = {NetworkId::VideoNetwork, NetworkId::AppLovin};

}  // namespace

RewardedVideoNetwork request_rewarded_video(Component& requester, sdk::AdResultCallback on_result,
                                            std::function<void()> on_applovin_reward) {
  World& world = requester.world();
  for (NetworkId id : kRewardedVideoOrder) {
    sdk::AdNetwork* network = sdk::find_network(world, id);
    if (!network || !network->ready(sdk::AdFormat::Rewarded)) continue;
    // Another ad on screen would refuse this one, and its end must not pay for it.
    bool screen_was_free = !ad_on_screen(world);
    network->show(sdk::AdFormat::Rewarded, {}, sdk::guarded(requester, std::move(on_result)));
    if (id != NetworkId::AppLovin) return RewardedVideoNetwork::VideoNetwork;
    // AppLovin pays by its own approval event.
    if (screen_was_free && on_applovin_reward)
      RewardGrants::of(world).await_reward(requester, std::move(on_applovin_reward));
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
