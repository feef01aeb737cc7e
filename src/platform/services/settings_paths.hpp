#pragma once

#include <filesystem>

namespace skycar {

// The player's data folder: $XDG_DATA_HOME/skycar, else ~/.local/share/skycar.
std::filesystem::path default_data_dir();

// The folder of the game's own log files: $XDG_STATE_HOME/skycar, else ~/.local/state/skycar.
std::filesystem::path default_state_dir();

// The player's pictures folder (XDG_PICTURES_DIR of the environment or of user-dirs.dirs), or
// empty when there is none that exists.
std::filesystem::path pictures_dir();

// The settings database inside a data folder.
std::filesystem::path settings_file(const std::filesystem::path& data_dir);

}  // namespace skycar
