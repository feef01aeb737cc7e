#pragma once

#include <functional>
#include <optional>

#include "platform/core/engine.hpp"

namespace skycar {

// A screen's grant waiting for the reward of the rewarded video on screen, for a network that
// reports the reward as an event of its own (AppLovin's approval, which reaches
// DataHandler.RewardedAdWatched) rather than to a result callback. The grant runs when the
// reward arrives; a video that ends without one drops it, so a later video shown elsewhere
// can never pay for it.
class RewardGrants : public System {
 public:
  // The world's grants, added on first use.
  static RewardGrants& of(World& world);

  // Waits for the reward of the video on screen now; false, keeping nothing, when none is.
  // The grant is dropped if `owner` is gone by the time the reward arrives.
  bool await_reward(Component& owner, std::function<void()> grant);
  // A reward has arrived: the waiting grant, if any, runs once.
  void reward_arrived();
  bool waiting() const { return waiting_.has_value(); }

  // The video's end and its reward both come at the start of a frame; what still waits once
  // the screen is clear got no reward.
  void end_frame(World& world) override;

 private:
  struct Waiting {
    Ref<Component> owner;
    std::function<void()> grant;
  };
  std::optional<Waiting> waiting_;
};

// Whether a full-screen ad is on screen now.
bool ad_on_screen(World& world);

}  // namespace skycar
