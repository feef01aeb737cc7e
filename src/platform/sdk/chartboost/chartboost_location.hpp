#pragma once

#include <optional>
#include <string_view>

#include "platform/core/value.hpp"

namespace skycar::sdk {

// Chartboost's named locations: where in the game an ad is cached and shown.
enum class ChartboostLocation { Default, MainMenuStart, MainMenuEnd, GameLoopEnd, Static };
const EnumInfo& describe_enum(ChartboostLocation);
std::string_view to_string(ChartboostLocation location);
std::optional<ChartboostLocation> chartboost_location(std::string_view name);

// Why Chartboost could not load or show an ad.
enum class ChartboostError { Internal, InternetUnavailable, NoAdFound, ImpressionAlreadyVisible };
const EnumInfo& describe_enum(ChartboostError);
std::string_view to_string(ChartboostError error);

}  // namespace skycar::sdk
