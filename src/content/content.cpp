/*
 * Installs the scene names, registers the game classes with the world, then gives each scene name
 * its builder. The data files are checked between those steps, and the outcome decides whether the
 * names lead to the real builders or to an error screen.
 */
#include "content/content.hpp"

#include "combat/combat_classes.hpp"
#include "common/common_classes.hpp"
#include "content/assets.hpp"
#include "content/game_data_check.hpp"
#include "content/gameplay_scene.hpp"
#include "content/main_menu_scene.hpp"
#include "content/splash_scene.hpp"
#include "frontend/frontend_classes.hpp"
#include "gameplay/gameplay_classes.hpp"
#include "platform/core/world.hpp"
#include "platform/services/config.hpp"
#include "promo/promo_classes.hpp"
#include "state/scene_names.hpp"
#include "state/state_classes.hpp"

namespace skycar {

namespace {

// A game whose data files are broken shows what is wrong, under every scene name, instead of
// failing half way through building a scene.
bool broken_game_data(World& world, const SceneNames& scenes) {
  auto* assets = world.find_service<content::Assets>();
  // With no asset service there is nothing to check, and the normal scenes are registered.
  if (!assets) return false;
  try {
    content::check_game_data(*assets);
    return false;
  } catch (const content::AssetError& e) {
    // Each lambda below captures its own copy of this text, so the error scene does not depend on
    // the exception still existing.
    std::string message = e.what();
    world.log().error("Broken game data: " + message);
    for (const std::string* name :
         {&scenes.splash, &scenes.main_menu, &scenes.gameplay, &scenes.free_mode})
      world.scenes().add(*name,
                         [message](World& w) { content::build_data_error_scene(w, message); });
    return true;
  }
}

}  // namespace

void register_content(World& world, const Config& config) {
  const SceneNames& scenes = SceneNames::install(world, config);
  register_common_classes(world);
  register_state_classes(world);
  register_frontend_classes(world);
  register_gameplay_classes(world);
  register_combat_classes(world);
  register_promo_classes(world);
  // The four names already hold the error scene at this point, so going on would add a second
  // builder under each of them.
  if (broken_game_data(world, scenes)) return;
  world.scenes().add(scenes.splash, content::build_splash_scene);
  world.scenes().add(scenes.main_menu, content::build_main_menu_scene);
  world.scenes().add(scenes.gameplay, content::build_gameplay_scene);
  world.scenes().add(scenes.free_mode, content::build_free_mode_scene);
}

}  // namespace skycar
