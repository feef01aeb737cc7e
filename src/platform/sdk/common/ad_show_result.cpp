/*
 * The table rows must match the enumerators' integer values, since to_string dereferences the
 * lookup without a check.
 */
#include "platform/sdk/common/ad_show_result.hpp"

namespace skycar::sdk {

const EnumInfo& describe_enum(AdShowResult) {
  static const EnumInfo info{"AdShowResult", {{"Finished", 0}, {"Skipped", 1}, {"Failed", 2}}};
  return info;
}

std::string_view to_string(AdShowResult result) {
  return *describe_enum(result).name_of(static_cast<int>(result));
}

}  // namespace skycar::sdk
