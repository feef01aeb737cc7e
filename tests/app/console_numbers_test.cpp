// Numbers that do not fit and data that cannot be used are clear console errors, never
// undefined behaviour.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "app/game_host.hpp"
#include "app/script_runner.hpp"
#include "content/assets.hpp"
#include "content/game_data_check.hpp"
#include "content/levels.hpp"
#include "run_script.hpp"
#include "support/scratch_dir.hpp"

namespace skycar {
namespace {

using testing::run_script;
using testing::RunResult;

// Each line runs as a script of its own, which must end with code 2 and name the problem. In C++,
// converting a floating-point value outside the range of int is undefined, so the check has to
// come before the conversion.
TEST(ConsoleNumbers, ValuesThatDoNotFitAreErrors) {
  struct Case {
    const char* line;
    const char* error;
  };
  // The message prints the number as parsed, not as typed: 3e9 comes back as '3e+09'. For damage,
  // -2147483648 fits an int but is refused as negative, and 12.5 is refused rather than cut to 12.
  // The nan cases matter because every ordered comparison with nan is false, so a test for "below
  // 0 or above 3600" alone would let it through.
  for (auto c : {
           Case{"set GameStateHandler.Level 3e9", "'3e+09' does not fit a 32-bit integer"},
           Case{"set GameStateHandler.Level -3e9", "does not fit a 32-bit integer"},
           Case{"set-store x int 1e30", "does not fit a 32-bit integer"},
           Case{"set-store x int nan", "'nan' does not fit a 32-bit integer"},
           Case{"frames 1e30", "does not fit a 32-bit integer"},
           Case{"damage Player 1e30", "damage AMOUNT: a whole number from 0 to 2147483647"},
           Case{"damage Player -2147483648", "a whole number from 0 to 2147483647, got"},
           Case{"damage Player 12.5", "a whole number from 0 to 2147483647, got '12.5'"},
           Case{"wait inf", "a duration from 0 to 3600 seconds, got 'inf'"},
           Case{"wait nan", "a duration from 0 to 3600 seconds, got 'nan'"},
           Case{"wait 1e9", "a duration from 0 to 3600 seconds"},
           Case{"wait -1", "a duration from 0 to 3600 seconds"},
           Case{"press btnAccelerate inf", "a duration from 0 to 3600 seconds"},
           Case{"hold A.B C.D nan", "a duration from 0 to 3600 seconds"},
       }) {
    RunResult r = run_script(std::string(c.line) + "\n");
    EXPECT_EQ(r.code, 2) << c.line << "\n" << r.output;
    EXPECT_NE(r.output.find(c.error), std::string::npos) << c.line << "\n" << r.output;
  }
  // The other side of the limits: both ends of the 32-bit range are accepted and kept exactly, and
  // 2.0 passes as the whole number 2.
  RunResult ok = run_script(
      "set-store x int 2147483647\nexpect-store x 2147483647\nset-store y int -2147483648\n"
      "set GameStateHandler.Level 2.0\nexpect GameStateHandler.Level 2\n");
  EXPECT_EQ(ok.code, 0) << ok.output;
}

// A copy of the game's data with one file replaced.
class EditedAssets {
 public:
  // The recursive copy comes first because it creates the subfolders, such as levels, that the
  // replaced file goes into. The unnamed stream closes at the end of its statement, so the text is
  // on disk before a game reads it.
  EditedAssets(const std::string& file, const std::string& text) {
    std::filesystem::copy(assets_dir({}), dir_.path(), std::filesystem::copy_options::recursive);
    std::ofstream(dir_.path() / file) << text;
  }
  // The options carry only the path of the folder held by dir_, so keep this object alive while a
  // run uses them.
  Options options() const {
    Options o;
    o.assets_dir = dir_.path();
    return o;
  }

 private:
  testing::ScratchDir dir_;
};

TEST(ConsoleData, AnEnemyOutsideTheWorldIsADataError) {
  // The x of 2147483648 is 2^31, one more than the largest 32-bit integer.
  EditedAssets assets("levels/level03.json", R"({
    "level": 3, "player_position": [35, 0.6, -60], "player_rotation": [0, 0, 0],
    "enemies": [{"type": "RoboEnemy", "position": [2147483648, 0, 40], "hp": 150}],
    "enemies_to_kill": 1, "change_car_triggers": []})");
  // Found when the game starts: the level shows the data error instead of being played.
  RunResult r =
      run_script("load GamePlay\nexpect-active dataErrorBackground true\n", assets.options());
  // Code 0 here means that the script's expectation held, with the error screen active; it does
  // not mean that the level was accepted.
  EXPECT_EQ(r.code, 0) << r.output;
  content::Assets files(*assets.options().assets_dir);
  try {
    // Checked directly as well, since the script only proves that some data error is shown. The
    // message counts enemies from 1, so the only record is "enemy 1".
    content::check_level_data("Level3", files.json("levels/level03.json"));
    ADD_FAILURE() << "an enemy at x = 2^31 was accepted";
  } catch (const content::AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("Level3: enemy 1 at [2147483648,0,40] lies outside the "
                                         "world"),
              std::string::npos)
        << e.what();
  }
}

// The game's file with its first `from` replaced by `to`.
std::string edited(const std::string& file, const std::string& from, const std::string& to) {
  // Only the first match is replaced, and it must match the file's spacing exactly. Since this
  // function returns a value it uses EXPECT, as ASSERT works only in functions returning void.
  std::ifstream in(assets_dir({}) / file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << file << " holds no " << from;
  // Without the test for npos, replace() would throw out_of_range; text that is not found returns
  // the file unchanged, with the failure already recorded.
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Each broken value is found by the start-up check, named, and shown on the data error screen
// instead of ending the game.
TEST(ConsoleData, BrokenValuesAreFoundAtStartAndShown) {
  struct Case {
    const char* file;
    const char* from;
    const char* to;
    const char* error;
  };
  // Each case breaks one value in an otherwise good file, and the expected text names the place or
  // the bad value. Here list positions count from 0, as in slots[0]. The wait case keeps hp at 100
  // and adds a field after it, so that only wait[1] is wrong.
  for (auto c : {
           Case{"levels/level04.json", "\"FlyEnemy\"", "\"Nope\"", "unknown enemy type \"Nope\""},
           Case{"levels/level04.json", "\"hp\": 100", "\"hp\": 10000000000", "hp 10000000000"},
           Case{"levels/level04.json", "\"hp\": 100", "\"hp\": 0", "hp 0 is not 1 or more"},
           Case{"levels/level04.json", "\"hp\": 100", "\"hp\": 100, \"wait\": [0, 1e30]",
                "an enemy record.wait[1]: expected a number from 0 to 3600"},
           Case{"menu.json", "\"rewarded_coins\": 50", "\"rewarded_coins\": null",
                "menu.json: rewarded_coins: expected a whole number, found null"},
           Case{"menu.json", "\"please_wait_seconds\": 4", "\"please_wait_seconds\": null",
                "menu.json: please_wait_seconds: expected a number, found null"},
           Case{"menu.json", "\"coins\": 100", "\"coins\": -100",
                "coin_store.slots[0].coins: expected a number from 0 to"},
           Case{"city.json", "\"size\": 440", "\"size\": 3e9",
                "city.json: ground.size: expected a number from -10000 to 10000"},
           Case{"city.json", "[-140, 0, -140]", "[2147483648, 0, -140]",
                "landmarks[0].position[0]: expected a number from -10000 to 10000"},
           Case{"city.json", "\"buildings\": [1, 4]", "\"buildings\": [1, 2000]",
                "blocks.buildings: expected at most 100 buildings a block"},
       }) {
    EditedAssets assets(c.file, edited(c.file, c.from, c.to));
    content::Assets files(*assets.options().assets_dir);
    try {
      // Expected to throw, so the next line is reached only when the broken value got through. An
      // exception of another type is not caught here and fails the test too.
      content::check_game_data(files);
      ADD_FAILURE() << c.file << ": " << c.to << " was accepted";
    } catch (const content::AssetError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.to << "\n" << e.what();
    }
    // Both scenes must show the error whichever file is broken: a bad value in menu.json also
    // stops GamePlay, and one in city.json also stops MainMenu.
    RunResult r = run_script(
        "load GamePlay\nexpect-active dataErrorBackground true\n"
        "load MainMenu\nexpect-active dataErrorBackground true\n",
        assets.options());
    EXPECT_EQ(r.code, 0) << c.to << "\n" << r.output;
  }
}

TEST(ConsoleData, ALevelFileNestedTooDeeplyIsADataError) {
  // Far beyond the limit of 64 levels. A parser that calls itself for each level could run out of
  // stack on such input, so the depth has to be refused while reading.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  EditedAssets edited("levels/level03.json", R"({"level": 3, "enemies": )" + deep + "}");
  content::Assets assets(*edited.options().assets_dir);
  try {
    // Reading the file is enough to raise the error; no check of the level's content is needed.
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
