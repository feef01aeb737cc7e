#pragma once

namespace skycar {
class GameObject;
class GamePlayController;
class World;
}  // namespace skycar

namespace skycar::content {

// "GamePlay": the challenge levels, with the tutorial of level 1.
void build_gameplay_scene(World& world);
// "FreeMode": the open level, its clock counting down from the configured time limit.
void build_free_mode_scene(World& world);
// The level's controller and its pieces on `object`, wired to each other. The controller comes
// last: it builds the level when it is enabled.
GamePlayController& add_gameplay_controller(GameObject& object);

}  // namespace skycar::content
