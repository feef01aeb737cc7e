/*
 * Locates the game's data folders from the options, the environment and the path of the running
 * executable.
 */
#include "app/game_data_location.hpp"

#include <cstdlib>
#include <system_error>

namespace skycar {

namespace fs = std::filesystem;

namespace {

// With an error_code, a path that cannot be examined counts as no data instead of throwing.
bool holds_game_data(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "config.json", ec);
}

}  // namespace

fs::path executable_dir() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path();
}

fs::path baked_navmesh_dir() {
  return (executable_dir() / SKYCAR_NAVMESH_FROM_BINARY).lexically_normal();
}

fs::path assets_dir(const Options& options) {
  // An explicit choice is returned unchecked, so a wrong one is never replaced by the fallbacks
  // below.
  if (options.assets_dir) return *options.assets_dir;
  if (const char* env = std::getenv("SKYCAR_ASSETS"); env && *env) return env;
  // Where the install step puts the data, relative to where it puts the game.
  const fs::path installed = (executable_dir() / SKYCAR_ASSETS_FROM_BINARY).lexically_normal();
  if (holds_game_data(installed)) return installed;
  if (holds_game_data("assets")) return "assets";
  return installed;
}

}  // namespace skycar
