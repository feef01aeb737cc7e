// Numbers that do not fit and data that cannot be used are clear console errors, never
// undefined behaviour.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/game_host.hpp"
#include "app/script_runner.hpp"
#include "content/assets.hpp"
#include "content/levels.hpp"
#include "run_script.hpp"
#include "support/scratch_dir.hpp"

namespace skycar {
namespace {

using testing::run_script;
using testing::RunResult;

TEST(ConsoleNumbers, ValuesThatDoNotFitAreErrors) {
  struct Case {
    const char* line;
    const char* error;
  };
  // The largest 32-bit integer is 2147483647, so 3e9 and 1e30 are too large and -3e9 is too small.
  // Damage has a narrower range: -2147483648 would fit the type but is below 0, and 12.5 is not
  // whole.
  for (auto c : {
           Case{"set GameStateHandler.Level 3e9", "'3e+09' does not fit a 32-bit integer"},
           Case{"set GameStateHandler.Level -3e9", "does not fit a 32-bit integer"},
           Case{"set-store x int 1e30", "does not fit a 32-bit integer"},
           Case{"set-store x int nan", "'nan' does not fit a 32-bit integer"},
           Case{"frames 1e30", "does not fit a 32-bit integer"},
           Case{"damage Player 1e30", "damage AMOUNT: a whole number from 0 to 2147483647"},
           Case{"damage Player -2147483648", "a whole number from 0 to 2147483647, got"},
           Case{"damage Player 12.5", "a whole number from 0 to 2147483647, got '12.5'"},
       }) {
    RunResult r = run_script(std::string(c.line) + "\n");
    EXPECT_EQ(r.code, 2) << c.line << "\n" << r.output;
    EXPECT_NE(r.output.find(c.error), std::string::npos) << c.line << "\n" << r.output;
  }
  // Both ends of the range are still accepted, and 2.0 passes as an integer because it has no
  // fraction.
  RunResult ok = run_script(
      "set-store x int 2147483647\nexpect-store x 2147483647\nset-store y int -2147483648\n"
      "set GameStateHandler.Level 2.0\nexpect GameStateHandler.Level 2\n");
  EXPECT_EQ(ok.code, 0) << ok.output;
}

// A copy of the game's data with one file replaced.
class EditedAssets {
 public:
  // The whole data folder is copied first and the one file is then overwritten, so everything else
  // the game loads stays valid and an error can be traced to the new text.
  EditedAssets(const std::string& file, const std::string& text) {
    std::filesystem::copy(assets_dir({}), dir_.path(), std::filesystem::copy_options::recursive);
    std::ofstream(dir_.path() / file) << text;
  }
  // The options carry only the path of the copy, so this object has to stay alive for as long as a
  // game or an Assets object reads from it.
  Options options() const {
    Options o;
    o.assets_dir = dir_.path();
    return o;
  }

 private:
  testing::ScratchDir dir_;
};

TEST(ConsoleData, AnEnemyOutsideTheWorldIsADataError) {
  // The x position 2147483648 is 2^31, one more than a 32-bit integer can hold. The file is still
  // valid JSON, so it is the level check that has to find it.
  EditedAssets assets("levels/level03.json", R"({
    "level": 3, "player_position": [35, 0.6, -60], "player_rotation": [0, 0, 0],
    "enemies": [{"type": "RoboEnemy", "position": [2147483648, 0, 40], "hp": 150}],
    "enemies_to_kill": 1, "change_car_triggers": []})");
  // Found when the game starts: the level shows the data error instead of being played.
  RunResult r =
      run_script("load GamePlay\nexpect-active dataErrorBackground true\n", assets.options());
  EXPECT_EQ(r.code, 0) << r.output;
  content::Assets files(*assets.options().assets_dir);
  try {
    // The script above shows only that the error panel appears, so the check is also called
    // directly to see that its message names the level, the enemy and the position.
    content::check_level_data("Level3", files.json("levels/level03.json"));
    ADD_FAILURE() << "an enemy at x = 2^31 was accepted";
  } catch (const content::AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("Level3: enemy 1 at [2147483648,0,40] lies outside the "
                                         "world"),
              std::string::npos)
        << e.what();
  }
}

TEST(ConsoleData, ALevelFileNestedTooDeeplyIsADataError) {
  // The brackets are balanced, so depth is what the reader objects to. A reader that called itself
  // for each level could run out of stack here, while the limit of 64 ends the reading early with
  // an ordinary error.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  EditedAssets edited("levels/level03.json", R"({"level": 3, "enemies": )" + deep + "}");
  content::Assets assets(*edited.options().assets_dir);
  try {
    assets.json("levels/level03.json");
    ADD_FAILURE() << "a level nested 200000 deep was read";
  } catch (const content::AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("is not valid JSON: nested deeper than 64 levels"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace skycar
