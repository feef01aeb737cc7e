#pragma once

#include <functional>

#include "platform/sdk/common/ad_show_result.hpp"

namespace skycar {

class Component;
class World;

// Where a rewarded-video request went.
enum class RewardedVideoNetwork { None, VideoNetwork, AppLovin };

// The front end's rewarded-video request, shared by every screen that offers one. The video
// network's placement "rewardedVideo" when it is ready, its result going to `on_result`
// (dropped if `requester` is gone by then); otherwise AppLovin's rewarded interstitial when it
// is ready, whose reward arrives as AppLovin's approval through DataHandler.RewardedAdWatched,
// where `on_applovin_reward` then runs; otherwise nothing, and nothing is reported.
RewardedVideoNetwork request_rewarded_video(Component& requester, sdk::AdResultCallback on_result,
                                            std::function<void()> on_applovin_reward = {});

// The shared result handler's log line for a video's outcome.
void log_rewarded_video_result(World& world, sdk::AdShowResult result);

}  // namespace skycar
