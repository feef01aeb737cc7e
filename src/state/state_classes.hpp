#pragma once

namespace skycar {

class World;

// Makes the game-state classes known by name (scripts, bindings) before any of them is in a
// scene; RewardStoreFlags has no instances and would otherwise never be registered.
void register_state_classes(World& world);

}  // namespace skycar
