/*
 * Fills the world's class registry with the advertising behaviours and the AdMob wrapper, one
 * ClassInfo per class. The registry is how code reaches a class by its name: SkipLevelVideo, for
 * instance, finds its receiver's class through classes().find() with a name held in a field.
 */
#include "ads/ads_classes.hpp"

#include "ads/admob_ads_handler.hpp"
#include "ads/ads_calling_manager.hpp"
#include "ads/ads_calling_manager_vorn.hpp"
#include "ads/ads_ids_container.hpp"
#include "ads/ads_testing_script.hpp"
#include "ads/app_lovin_ads_handler.hpp"
#include "ads/chart_boost_listeners.hpp"
#include "ads/check_internet_connectivity.hpp"
#include "ads/destroy_ads_load_pannel.hpp"
#include "ads/show_ads_manager.hpp"
#include "ads/skip_level_video.hpp"
#include "ads/unity_ads.hpp"
#include "platform/sdk/admob/admob_wrapper.hpp"

namespace skycar {

void register_ads_classes(World& world) {
  // Bound by reference so that the additions land in the world's own registry and not in a local
  // copy.
  ClassRegistry& classes = world.classes();
  classes.add(ClassInfo::of<AdsCallingManager>());
  classes.add(ClassInfo::of<AdsIdsContainer>());
  classes.add(ClassInfo::of<AdsCallingManagerVorn>());
  classes.add(ClassInfo::of<CheckInternetConnectivity>());
  classes.add(ClassInfo::of<DestroyAdsLoadPannel>());
  classes.add(ClassInfo::of<AdsTestingScript>());
  classes.add(ClassInfo::of<AdMobAdsHandler>());
  classes.add(ClassInfo::of<UnityAds>());
  classes.add(ClassInfo::of<AppLovinAdsHandler>());
  classes.add(ClassInfo::of<ChartBoostListeners>());
  classes.add(ClassInfo::of<ShowAdsManager>());
  classes.add(ClassInfo::of<SkipLevelVideo>());
  classes.add(ClassInfo::of<sdk::AdMobWrapper>());
}

}  // namespace skycar
