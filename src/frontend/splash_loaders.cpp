/*
 * Both loaders' start methods run the same helper, which hands the main menu name held by
 * SceneNames to the scene loader, so that name has one source.
 */
#include "frontend/splash_loaders.hpp"

#include "platform/packages/scene_loader.hpp"
#include "platform/services/config.hpp"
#include "state/scene_names.hpp"

namespace skycar {

namespace {

void load_main_menu(World& world) {
  SceneLoader::of(world).load(world, main_menu_scene_name(world));
}

}  // namespace

std::string main_menu_scene_name(World& world) {
  return SceneNames::of(world).main_menu;
}

void SplashScreenLoader::start() {
  load_main_menu(world());
}

void SceneLoaderSplash::start() {
  load_main_menu(world());
}

}  // namespace skycar
