#include "frontend/splash_loaders.hpp"

#include "platform/packages/scene_loader.hpp"
#include "platform/services/config.hpp"

namespace skycar {

namespace {

void load_main_menu(World& world) {
  SceneLoader::of(world).load(world, main_menu_scene_name(world));
}

}  // namespace

std::string main_menu_scene_name(const World& world) {
  auto* config = world.find_service<Config>();
  return config ? config->text("scenes.main_menu", "MainMenu") : "MainMenu";
}

void SplashScreenLoader::start() {
  load_main_menu(world());
}

void SceneLoaderSplash::start() {
  load_main_menu(world());
}

}  // namespace skycar
