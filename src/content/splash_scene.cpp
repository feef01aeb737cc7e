#include "content/splash_scene.hpp"

#include "platform/core/engine.hpp"
#include "state/game_data.hpp"
#include "state/game_state_handler.hpp"

namespace skycar::content {

void build_splash_scene(World& world) {
  world.create_object("GameStateHandler").add_component<GameStateHandler>();
  world.create_object("GameData").add_component<GameData>();
}

}  // namespace skycar::content
