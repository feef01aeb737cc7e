#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "run_script.hpp"
#include "support/scratch_dir.hpp"

namespace skycar {
namespace {

// Sets one environment variable for the length of a test, as the user's session would.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The locale picks the language until the player chooses one in the options; that choice
// outlives the launch.
TEST(Language, TheLocaleChoosesUntilThePlayerDoes) {
  ScopedEnvironment locale("LC_ALL", "de_DE.UTF-8");
  testing::ScratchDir dir;
  testing::RunResult first = testing::run_script_in(dir.path(), R"(
load MainMenu
frames 1
expect-drawn optionsTitle OPTIONEN
expect-drawn btnLanguage SPRACHE: AUTO (Deutsch)
click btnOptions
click btnLanguage
expect-drawn optionsTitle OPTIONS
expect-drawn btnLanguage LANGUAGE: English
expect-text optionsTitle OPTIONS
)");
  ASSERT_EQ(first.code, 0) << first.output;

  testing::RunResult second = testing::run_script_in(dir.path(), R"(
load MainMenu
frames 1
expect OptionsPanel.language en
expect-drawn optionsTitle OPTIONS
)");
  EXPECT_EQ(second.code, 0) << second.output;
}

}  // namespace
}  // namespace skycar
