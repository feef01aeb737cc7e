#pragma once

#include <string>

namespace skycar {
class World;
}

namespace skycar::content {

class Assets;

// Reads every game data file the scenes are built from, through the same readers the
// builders use. Throws AssetError naming the file, the key and what was expected.
void check_game_data(const Assets& assets);

// The scene shown instead of the game when its data is broken: the message on screen.
void build_data_error_scene(World& world, const std::string& message);

}  // namespace skycar::content
