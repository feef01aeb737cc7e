#pragma once

#include <string>
#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

// The splash scene's loaders: when first active they ask the scene loader for the main menu
// (its loading screen shows meanwhile). The two behave the same; either may sit in the scene.
class SplashScreenLoader : public Behaviour<SplashScreenLoader> {
 public:
  static constexpr std::string_view kClassName = "SplashScreenLoader";
  void start() override;
};

class SceneLoaderSplash : public Behaviour<SceneLoaderSplash> {
 public:
  static constexpr std::string_view kClassName = "SceneLoaderSplash";
  void start() override;
};

// The configured name of the main menu scene.
std::string main_menu_scene_name(World& world);

}  // namespace skycar
