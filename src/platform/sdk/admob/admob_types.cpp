/*
 * Pairs the enumerators of the two AdMob enums with names and numbers; the numbers repeat the enum
 * values, so a change to either enum must be made here too.
 */
#include "platform/sdk/admob/admob_types.hpp"

namespace skycar::sdk::admob {

// The unnamed argument only picks the overload; its value is ignored.
const EnumInfo& describe_enum(AdSize) {
  static const EnumInfo info{"AdSize",
                             {{"Banner", 0},
                              {"SmartBanner", 1},
                              {"MediumRectangle", 2},
                              {"IABBanner", 3},
                              {"Leaderboard", 4}}};
  return info;
}

const EnumInfo& describe_enum(AdPosition) {
  static const EnumInfo info{"AdPosition",
                             {{"Top", 0},
                              {"Bottom", 1},
                              {"TopLeft", 2},
                              {"TopRight", 3},
                              {"BottomLeft", 4},
                              {"BottomRight", 5},
                              {"Center", 6}}};
  return info;
}

}  // namespace skycar::sdk::admob
