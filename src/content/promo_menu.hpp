#pragma once

namespace skycar::content {

struct MainMenuBuild;

// The main menu's cross-promotion: the game-link reader, the carousel of promoted games'
// icons beside the free-games button, the full-screen promotion and, on the main panel, the
// hook that shows them whenever the panel is. Addresses and links come from "game_links" of
// the configuration.
void build_promotion(MainMenuBuild& b);

}  // namespace skycar::content
