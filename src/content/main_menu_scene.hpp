#pragma once

namespace skycar {
class World;
}

namespace skycar::content {

// "MainMenu": every front-end panel (main menu, help, coin store, prompts, vehicle selection,
// game type, level selection), the showcase vehicle, the menu's surroundings with patrolling
// cars and drifting clouds, the sound keepers and the leaderboard reporter.
void build_main_menu_scene(World& world);

}  // namespace skycar::content
