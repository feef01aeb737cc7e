#pragma once

#include <optional>
#include <string>

#include "ads/admob_ads_handler.hpp"
#include "platform/core/world.hpp"

namespace skycar {

// The ad ids authored into the scene, as one value of the world: AdsIdsContainer writes it at
// its creation and each adapter reads it when it needs an id, so it does not matter which of
// them starts first.
struct SceneAdIds {
  BannerPosition bannerPosition = BannerPosition::Bottom;
  BannerSize bannerSize = BannerSize::Banner;
  std::string bannerID;
  std::string interstitialID;
  std::optional<std::string> appId;  // none until the scene gives one
  std::string applovinSdkKey;

  static SceneAdIds& of(World& world) { return world.ensure<SceneAdIds>(); }
};

}  // namespace skycar
