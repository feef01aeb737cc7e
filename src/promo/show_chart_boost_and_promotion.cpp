/*
 * Passes a panel's showing and hiding on to the icon carousel, and its showing also to the
 * promotion; a component that cannot be found is skipped.
 */
#include "promo/show_chart_boost_and_promotion.hpp"

#include "promo/chartboost_manager.hpp"
#include "promo/json_parsing.hpp"

namespace skycar {

void ShowChartBoostAndPromotion::on_enable() {
  // A reference already set wins; otherwise the search is repeated at each showing until it
  // succeeds.
  if (!chartboost) chartboost = world().find_first<ChartboostManager>();
  if (!jsonParsing) jsonParsing = world().find_first<JsonParsing>();
  if (jsonParsing) jsonParsing->showIcons();
  if (chartboost) chartboost->showChartboost();
}

void ShowChartBoostAndPromotion::on_disable() {
  if (jsonParsing) jsonParsing->HideIcons();
}

}  // namespace skycar
