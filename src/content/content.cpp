#include "content/content.hpp"

#include "combat/combat_classes.hpp"
#include "common/common_classes.hpp"
#include "content/gameplay_scene.hpp"
#include "content/main_menu_scene.hpp"
#include "content/splash_scene.hpp"
#include "frontend/frontend_classes.hpp"
#include "gameplay/gameplay_classes.hpp"
#include "platform/core/world.hpp"
#include "platform/services/config.hpp"
#include "state/state_classes.hpp"

namespace skycar {

void register_content(World& world, const Config& config) {
  register_common_classes(world);
  register_state_classes(world);
  world.scenes().add(config.text("scenes.splash", "SplashScene"), content::build_splash_scene);
  register_frontend_classes(world);
  world.scenes().add(config.text("scenes.main_menu", "MainMenu"), content::build_main_menu_scene);
  register_gameplay_classes(world);
  register_combat_classes(world);
  world.scenes().add(config.text("scenes.gameplay", "GamePlay"), content::build_gameplay_scene);
  world.scenes().add(config.text("scenes.free_mode", "FreeMode"), content::build_free_mode_scene);
}

}  // namespace skycar
