/*
 * Supplies the enum's value names; the numbers follow its declaration order.
 */
#include "ads/ad_priority.hpp"

namespace skycar {

const EnumInfo& describe_enum(AdPriority) {
  static const EnumInfo info{"AdPeriority", {{"Admob", 0}, {"Unity", 1}}};
  return info;
}

}  // namespace skycar
