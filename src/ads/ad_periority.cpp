/*
 * Pairs the AdPeriority names with numbers matching the enum's order.
 */
#include "ads/ad_periority.hpp"

namespace skycar {

const EnumInfo& describe_enum(AdPeriority) {
  static const EnumInfo info{"AdPeriority", {{"Admob", 0}, {"Unity", 1}}};
  return info;
}

}  // namespace skycar
