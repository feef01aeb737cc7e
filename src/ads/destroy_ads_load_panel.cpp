/*
 * Schedules the destruction of its own object at each enabling.
 */
#include "ads/destroy_ads_load_panel.hpp"

namespace skycar {

void DestroyAdsLoadPanel::on_enable() {
  world().destroy(game_object(), kDelay);
}

}  // namespace skycar
