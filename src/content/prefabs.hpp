#pragma once

#include <memory>

#include "state/prefabs_container.hpp"

namespace skycar {
class World;
}

namespace skycar::content {

class Assets;

// The gameplay scenes' data asset, made from the game's data files: the city, both forms of
// every vehicle in the vehicle file's order, the challenge levels in the level index's order,
// the free-mode level and the synthesised sounds. Throws AssetError on broken data.
std::shared_ptr<PrefabsContainer> make_prefabs(const Assets& assets);

// The asset of this world, made on first use and shared by every later gameplay scene, as one
// asset file would be.
std::shared_ptr<PrefabsContainer> gameplay_prefabs(World& world);

}  // namespace skycar::content
