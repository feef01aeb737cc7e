/*
 * Enters the class description of each of the four promotion components into the world's registry,
 * which has to happen before something looks one up there.
 */
#include "promo/promo_classes.hpp"

#include "promo/chartboost_manager.hpp"
#include "promo/get_link.hpp"
#include "promo/json_parsing.hpp"
#include "promo/show_chart_boost_and_promotion.hpp"

namespace skycar {

void register_promo_classes(World& world) {
  ClassRegistry& classes = world.classes();
  classes.add(ClassInfo::of<GetLink>());
  classes.add(ClassInfo::of<JsonParsing>());
  classes.add(ClassInfo::of<ChartboostManager>());
  classes.add(ClassInfo::of<ShowChartBoostAndPromotion>());
}

}  // namespace skycar
