#pragma once

namespace skycar {
class World;
}

namespace skycar::content {

// "SplashScene": the game state that lives across scenes, and the loader of the main menu.
void build_splash_scene(World& world);

}  // namespace skycar::content
