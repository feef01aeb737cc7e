/*
 * Provides the per-world flag set through the world's own ensure call and publishes both flags as
 * world properties.
 */
#include "state/reward_store_flags.hpp"

#include "platform/core/world.hpp"

namespace skycar {

// Scripts set these flags before anything reads them.
template const ClassInfo& ClassInfo::of<RewardStoreFlags>();

RewardStoreFlags& RewardStoreFlags::of(World& world) {
  return world.ensure<RewardStoreFlags>();
}

void RewardStoreFlags::reflect(Reflect<RewardStoreFlags>& r) {
  // The accessors take a World instead of an object, so a read by name can itself create the
  // flags.
  r.world_property("isPause", &RewardStoreFlags::get_isPause, &RewardStoreFlags::set_isPause)
      .world_property("watchVideo", &RewardStoreFlags::get_watchVideo,
                      &RewardStoreFlags::set_watchVideo);
}

}  // namespace skycar
