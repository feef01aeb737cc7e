#pragma once

namespace skycar {

class World;

// Makes the front-end components known by name to scripts, buttons and messages, and adds
// the reward grants the rewarded-video screens wait on.
void register_frontend_classes(World& world);

}  // namespace skycar
