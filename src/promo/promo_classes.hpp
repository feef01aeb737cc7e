#pragma once

namespace skycar {

class World;

// Makes the cross-promotion components known by name to scripts, buttons and messages.
void register_promo_classes(World& world);

}  // namespace skycar
