#pragma once

namespace skycar {

class World;

// Makes the gameplay classes known by name (scene bindings, the headless script).
void register_gameplay_classes(World& world);

}  // namespace skycar
