/*
 * Holds one grant until its video's reward arrives or the screen clears. A new grant replaces the
 * one waiting.
 */
#include "frontend/reward_grants.hpp"

#include <utility>

#include "platform/sdk/ad_networks.hpp"

namespace skycar {

bool ad_on_screen(World& world) {
  auto* ads = world.find_service<sdk::AdNetworks>();
  return ads && ads->screen().showing();
}

RewardGrants& RewardGrants::of(World& world) {
  return world.ensure<RewardGrants>();
}

bool RewardGrants::await_reward(Component& owner, std::function<void()> grant) {
  if (!ad_on_screen(owner.world())) return false;
  waiting_ = Waiting{Ref<Component>(&owner), std::move(grant)};
  return true;
}

void RewardGrants::reward_arrived() {
  if (!waiting_) return;
  // Taken out and cleared before it runs, so the grant can't run twice and may itself start a new
  // wait.
  Waiting w = std::move(*waiting_);
  waiting_.reset();
  if (w.owner && !w.owner->pending_destroy() && w.grant) w.grant();
}

void RewardGrants::end_frame(World& world) {
  if (waiting_ && !ad_on_screen(world)) waiting_.reset();
}

}  // namespace skycar
