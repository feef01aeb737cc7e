/*
 * Fills the world's class registry with the front-end components and sets up the reward grants.
 * Registration creates no components; it only makes the classes available to lookups by name.
 */
#include "frontend/frontend_classes.hpp"

#include "frontend/cloud_script.hpp"
#include "frontend/data_handler.hpp"
#include "frontend/dont_destroy.hpp"
#include "frontend/environment_script.hpp"
#include "frontend/game_type_main.hpp"
#include "frontend/item_selection_main.hpp"
#include "frontend/level_selection.hpp"
#include "frontend/main_menu_script.hpp"
#include "frontend/menu_car_patrol.hpp"
#include "frontend/reward_grants.hpp"
#include "frontend/sound_manager.hpp"
#include "frontend/splash_loaders.hpp"
#include "frontend/temp_main_menu_script.hpp"
#include "frontend/watch_video_store.hpp"
#include "frontend/wings_animator_controller_main_menu.hpp"
#include "frontend/wings_pose.hpp"

namespace skycar {

// A new front-end component needs its own line here before a binding by class name, such as a
// button made with UiBuilder, can resolve it.
void register_frontend_classes(World& world) {
  ClassRegistry& classes = world.classes();
  classes.add(ClassInfo::of<SplashScreenLoader>());
  classes.add(ClassInfo::of<SceneLoaderSplash>());
  classes.add(ClassInfo::of<MainMenuScript>());
  classes.add(ClassInfo::of<WingsAnimatorControllerMainMenu>());
  classes.add(ClassInfo::of<WingsPose>());
  classes.add(ClassInfo::of<ShowcaseTurntable>());
  classes.add(ClassInfo::of<SoundManager>());
  classes.add(ClassInfo::of<DontDestroy>());
  classes.add(ClassInfo::of<TempMainMenuScript>());
  classes.add(ClassInfo::of<GameTypeMain>());
  classes.add(ClassInfo::of<LevelSelection>());
  classes.add(ClassInfo::of<ItemSelectionMain>());
  classes.add(ClassInfo::of<WatchVideoStore>());
  classes.add(ClassInfo::of<DataHandler>());
  classes.add(ClassInfo::of<MenuCarPatrol>());
  classes.add(ClassInfo::of<EnvironmentScript>());
  classes.add(ClassInfo::of<CloudScript>());
  // Called for its effect, with the result unused. DataHandler looks the service up with
  // find_service and skips the grant when there is none, so it has to be set up beforehand.
  RewardGrants::of(world);
}

}  // namespace skycar
