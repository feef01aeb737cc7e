#include "content/content.hpp"

#include "content/splash_scene.hpp"
#include "platform/core/world.hpp"
#include "platform/services/config.hpp"
#include "state/state_classes.hpp"

namespace skycar {

void register_content(World& world, const Config& config) {
  register_state_classes(world);
  world.scenes().add(config.text("scenes.splash", "SplashScene"), content::build_splash_scene);
}

}  // namespace skycar
