/*
 * Checks that the data folder comes from XDG_DATA_HOME or, failing that, HOME, and that the
 * settings file is settings.db inside it.
 */
#include "platform/services/settings_paths.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace skycar {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string, because setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SettingsPaths, DataDirFollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* expected;
  };
  // Unset, empty and relative values of XDG_DATA_HOME are alike in effect: each falls back to the
  // folder under HOME.
  const Case cases[] = {
      {"/srv/data", "/srv/data/skycar"},
      {nullptr, "/home/player/.local/share/skycar"},
      {"", "/home/player/.local/share/skycar"},
      {"relative/data", "/home/player/.local/share/skycar"},
  };
  ScopedEnv home("HOME", "/home/player");
  for (const Case& c : cases) {
    // Scoped to the loop body, so the old value is back before the next case starts.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(default_data_dir(), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "unset");
  }
}

TEST(SettingsPaths, SettingsFileLivesInTheDataDir) {
  EXPECT_EQ(settings_file("/srv/data/skycar"),
            std::filesystem::path("/srv/data/skycar/settings.db"));
}

}  // namespace
}  // namespace skycar
