#include "content/content.hpp"

#include "platform/core/world.hpp"
#include "platform/services/config.hpp"

namespace skycar {

void register_content(World& world, const Config& config) {
  world.scenes().add(config.text("scenes.splash", "SplashScene"), [](World&) {});
}

}  // namespace skycar
