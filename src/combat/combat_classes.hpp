#pragma once

namespace skycar {

class World;

// Makes the combat components known by name to scripts, buttons and messages.
void register_combat_classes(World& world);

}  // namespace skycar
