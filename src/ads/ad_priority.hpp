#pragma once

#include <array>

#include "platform/core/value.hpp"

namespace skycar {

// Which network an ad kind tries first; the same two values for static ads, banners and
// rewarded videos.
enum class AdPriority { Admob, Unity };
const EnumInfo& describe_enum(AdPriority);

using StaticAdPeriority = AdPriority;
using BannerAdPeriority = AdPriority;
using RewardedAdPeriority = AdPriority;

// Element 0 is the first choice.
using AdPriorityOrder = std::array<AdPriority, 2>;

}  // namespace skycar
