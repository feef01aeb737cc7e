#pragma once

namespace skycar {
class World;
}

namespace skycar::content {

// "GamePlay": the challenge levels, with the tutorial of level 1.
void build_gameplay_scene(World& world);
// "FreeMode": the open level, its clock counting down from the configured time limit.
void build_free_mode_scene(World& world);

}  // namespace skycar::content
