#pragma once

#include <array>

#include "platform/core/value.hpp"

namespace skycar {

// Which network an ad kind tries first; the same two values for static ads, banners and
// rewarded videos.
enum class AdPeriority { Admob, Unity };
const EnumInfo& describe_enum(AdPeriority);

using StaticAdPeriority = AdPeriority;
using BannerAdPeriority = AdPeriority;
using RewardedAdPeriority = AdPeriority;

// Element 0 is the first choice.
using AdPeriorityOrder = std::array<AdPeriority, 2>;

}  // namespace skycar
