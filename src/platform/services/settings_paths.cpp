/*
 * Works out the game's folders from the environment, falling back on the home directory and then
 * on a relative path. Only pictures_dir() checks that its folder exists; the others just build a
 * path and create nothing.
 */
#include "platform/services/settings_paths.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace skycar {

namespace fs = std::filesystem;

namespace {

// An unset or empty variable counts as absent.
fs::path env_path(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? fs::path(value) : fs::path();
}

// HOME wins over the user database; the result is empty when neither names a directory.
fs::path home_dir() {
  fs::path home = env_path("HOME");
  if (!home.empty()) return home;
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_dir ? fs::path(entry->pw_dir) : fs::path();
}

}  // namespace

fs::path default_data_dir() {
  // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
  const fs::path xdg = env_path("XDG_DATA_HOME");
  if (xdg.is_absolute()) return xdg / "skycar";
  const fs::path home = home_dir();
  if (!home.empty()) return home / ".local" / "share" / "skycar";
  // Without a home the folder lands in the current working directory.
  return fs::path("skycar-data");
}

fs::path default_state_dir() {
  const fs::path xdg = env_path("XDG_STATE_HOME");
  if (xdg.is_absolute()) return xdg / "skycar";
  const fs::path home = home_dir();
  if (!home.empty()) return home / ".local" / "state" / "skycar";
  return fs::path("skycar-state");
}

namespace {

// XDG_PICTURES_DIR="$HOME/Pictures" in the user's user-dirs.dirs.
fs::path pictures_from_user_dirs(const fs::path& home) {
  fs::path config = env_path("XDG_CONFIG_HOME");
  if (!config.is_absolute()) config = home / ".config";
  std::ifstream file(config / "user-dirs.dirs");
  const std::string key = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(file, line);) {
    // The length test keeps the opening quote from passing as the closing one when nothing follows
    // it.
    if (!line.starts_with(key) || line.size() < key.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // "$HOME/Pictures" leaves "/Pictures", made relative before joining; joining an absolute path
    // would discard home.
    if (value.starts_with("$HOME")) return home / fs::path(value.substr(5)).relative_path();
    return fs::path(value);
  }
  return {};
}

}  // namespace

fs::path pictures_dir() {
  fs::path dir = env_path("XDG_PICTURES_DIR");
  // A value in the environment is final: if it names no existing folder the result is empty, and
  // user-dirs.dirs is not consulted.
  if (dir.empty()) dir = pictures_from_user_dirs(home_dir());
  std::error_code ec;
  return dir.is_absolute() && fs::is_directory(dir, ec) ? dir : fs::path();
}

fs::path settings_file(const fs::path& data_dir) {
  return data_dir / "settings.db";
}

}  // namespace skycar
