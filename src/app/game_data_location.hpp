#pragma once

#include <filesystem>

#include "app/options.hpp"

namespace skycar {

// The folder of the game's data files, first of: --assets, $SKYCAR_ASSETS, the data installed
// with the game (found from the executable's own folder, so an installed game runs from any
// working folder), and assets/ of the working folder (a checkout). When none holds the data the
// installed place is given, and loading then names it.
std::filesystem::path assets_dir(const Options& options);

// The navigation meshes baked from the installed data when the game was built (beside the data,
// found from the executable's folder like it). A mesh is used only when its data is unchanged.
std::filesystem::path baked_navmesh_dir();

// The folder that holds the running executable, or empty when the system cannot say.
std::filesystem::path executable_dir();

}  // namespace skycar
