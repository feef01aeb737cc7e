/*
 * Name tables for the location and error enums, with lookups both ways. The location names also
 * serve as inventory keys and appear in journal entries and ad ids.
 */
#include "platform/sdk/chartboost/chartboost_location.hpp"

namespace skycar::sdk {

const EnumInfo& describe_enum(ChartboostLocation) {
  static const EnumInfo info{"ChartboostLocation",
                             {{"Default", 0},
                              {"MainMenuStart", 1},
                              {"MainMenuEnd", 2},
                              {"GameLoopEnd", 3},
                              {"Static", 4}}};
  return info;
}

std::string_view to_string(ChartboostLocation location) {
  // The lookup result is dereferenced unchecked, so each enumerator needs a row in the table with
  // its own integer value.
  return *describe_enum(location).name_of(static_cast<int>(location));
}

std::optional<ChartboostLocation> chartboost_location(std::string_view name) {
  // An unknown name gives a null pointer from the table and so an empty optional.
  if (const int* v = describe_enum(ChartboostLocation{}).value_of(name))
    return static_cast<ChartboostLocation>(*v);
  return std::nullopt;
}

const EnumInfo& describe_enum(ChartboostError) {
  static const EnumInfo info{"ChartboostError",
                             {{"Internal", 0},
                              {"InternetUnavailable", 1},
                              {"NoAdFound", 2},
                              {"ImpressionAlreadyVisible", 3}}};
  return info;
}

std::string_view to_string(ChartboostError error) {
  return *describe_enum(error).name_of(static_cast<int>(error));
}

}  // namespace skycar::sdk
