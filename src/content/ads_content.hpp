#pragma once

namespace skycar {
class Config;
class MainMenuScript;
class World;
struct UIContainer;
}  // namespace skycar

namespace skycar::content {

// The advertising classes and the ad test scene.
void register_ads_content(World& world, const Config& config);
// The ad manager's kept object with the ids and the network adapters (first scene).
void build_ads_keeper(World& world);
// Placements on the main menu and level selection panels, and the way to the ad test scene
// in developer mode.
void add_menu_ads(World& world, MainMenuScript& menu);
// Placements on the pause and level-end panels, and the skip button's video.
void add_gameplay_ads(UIContainer& ui);

}  // namespace skycar::content
