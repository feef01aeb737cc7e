/*
 * Turns each enabling of the object into its delayed removal.
 */
#include "ads/destroy_ads_load_pannel.hpp"

namespace skycar {

void DestroyAdsLoadPannel::on_enable() {
  world().destroy(game_object(), kDelay);
}

}  // namespace skycar
