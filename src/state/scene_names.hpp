#pragma once

#include <string>

namespace skycar {

class Config;
class World;

// The names the game's scenes are registered and loaded under, read once from the
// configuration (`scenes.*`); a key it lacks keeps the game's own name.
struct SceneNames {
  std::string splash = "SplashScene";
  std::string main_menu = "MainMenu";
  std::string gameplay = "GamePlay";
  std::string free_mode = "FreeMode";

  static SceneNames read(const Config& config);
  // The world's names, read from its configuration on first use (the defaults without one).
  static const SceneNames& of(World& world);
  // Makes `config`'s names the world's, for the scenes registered from it.
  static const SceneNames& install(World& world, const Config& config);
};

}  // namespace skycar
