#pragma once

namespace skycar {

class World;
class Config;

// Registers every scene and every game class with the world.
void register_content(World& world, const Config& config);

}  // namespace skycar
