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
#include "state/scene_names.hpp"
#include "state/state_classes.hpp"

namespace skycar {

void register_content(World& world, const Config& config) {
  const SceneNames& scenes = SceneNames::install(world, config);
  register_common_classes(world);
  register_state_classes(world);
  world.scenes().add(scenes.splash, content::build_splash_scene);
  register_frontend_classes(world);
  world.scenes().add(scenes.main_menu, content::build_main_menu_scene);
  register_gameplay_classes(world);
  register_combat_classes(world);
  world.scenes().add(scenes.gameplay, content::build_gameplay_scene);
  world.scenes().add(scenes.free_mode, content::build_free_mode_scene);
}

}  // namespace skycar
