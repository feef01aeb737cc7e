#include "platform/services/settings_paths.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace skycar {

namespace fs = std::filesystem;

namespace {

// An unset or empty variable counts as absent.
fs::path env_path(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? fs::path(value) : fs::path();
}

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
  return fs::path("skycar-data");
}

fs::path settings_file(const fs::path& data_dir) {
  return data_dir / "settings.db";
}

}  // namespace skycar
