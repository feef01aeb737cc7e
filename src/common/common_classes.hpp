#pragma once

namespace skycar {

class World;

// Makes the components shared by menus and levels known by name to scripts and messages.
void register_common_classes(World& world);

}  // namespace skycar
