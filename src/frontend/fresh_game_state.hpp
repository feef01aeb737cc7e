#pragma once

#include "platform/core/world.hpp"
#include "state/game_state_handler.hpp"

namespace skycar {

// The game state store, reloaded from the settings store first. Every property write saves
// the whole cached set, coins included, so a write made in the same frame as a reward paid
// through the profile store would otherwise put the old balance back.
inline GameStateHandler& fresh_game_state(World& world) {
  GameStateHandler& state = *GameStateHandler::Instance(world);
  state.get_Coins();
  return state;
}

}  // namespace skycar
