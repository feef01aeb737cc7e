#pragma once

#include <filesystem>

namespace skycar {

// The player's data folder: $XDG_DATA_HOME/skycar, else ~/.local/share/skycar.
std::filesystem::path default_data_dir();

// The settings database inside a data folder.
std::filesystem::path settings_file(const std::filesystem::path& data_dir);

}  // namespace skycar
