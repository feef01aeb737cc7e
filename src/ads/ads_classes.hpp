#pragma once

namespace skycar {

class World;

// Makes the advertising classes known by name to scripts and scene bindings.
void register_ads_classes(World& world);

}  // namespace skycar
