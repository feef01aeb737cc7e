#include "state/reward_store_flags.hpp"

#include <memory>

#include "platform/core/world.hpp"

namespace skycar {

// Scripts set these flags before anything reads them.
template const ClassInfo& ClassInfo::of<RewardStoreFlags>();

RewardStoreFlags& RewardStoreFlags::of(World& world) {
  if (auto* values = world.find_service<RewardStoreFlags>()) return *values;
  return world.own(std::make_shared<RewardStoreFlags>());
}

void RewardStoreFlags::reflect(Reflect<RewardStoreFlags>& r) {
  r.world_property("isPause", &RewardStoreFlags::get_isPause, &RewardStoreFlags::set_isPause)
      .world_property("watchVideo", &RewardStoreFlags::get_watchVideo,
                      &RewardStoreFlags::set_watchVideo);
}

}  // namespace skycar
