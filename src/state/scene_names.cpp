/*
 * Fills the scene names from configuration and keeps one set per world, either on first use or
 * when installed explicitly.
 */
#include "state/scene_names.hpp"

#include <memory>

#include "platform/core/world.hpp"
#include "platform/services/config.hpp"

namespace skycar {

namespace {

struct Key {
  const char* key;
  std::string SceneNames::*name;
};

constexpr Key kKeys[] = {
    {"scenes.splash", &SceneNames::splash},
    {"scenes.main_menu", &SceneNames::main_menu},
    {"scenes.gameplay", &SceneNames::gameplay},
    {"scenes.free_mode", &SceneNames::free_mode},
};

}  // namespace

SceneNames SceneNames::read(const Config& config) {
  SceneNames names;
  // The current name doubles as the fallback: with only scenes.gameplay configured, splash stays
  // "SplashScene".
  for (const Key& k : kKeys) names.*k.name = config.text(k.key, names.*k.name);
  return names;
}

const SceneNames& SceneNames::of(World& world) {
  if (auto* names = world.find_service<SceneNames>()) return *names;
  const Config* config = world.find_service<Config>();
  return world.own(std::make_shared<SceneNames>(config ? read(*config) : SceneNames{}));
}

const SceneNames& SceneNames::install(World& world, const Config& config) {
  // Assigning into the existing object keeps references handed out earlier by of() valid, and they
  // see the new names.
  if (auto* names = world.find_service<SceneNames>()) return *names = read(config);
  return world.own(std::make_shared<SceneNames>(read(config)));
}

}  // namespace skycar
