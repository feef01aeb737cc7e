/*
 * Spoils copies of the game's JSON files and checks that each fault is reported by file and key,
 * in the log and on screen, while scenes still load. A SpoiledGame does the work in its
 * constructor: it copies the assets, lets a callback alter the copy, then registers the content on
 * it. The report is therefore already in the log when the constructor returns, and the on-screen
 * message can be read once a scene is loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "content/assets.hpp"
#include "content/content.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"
#include "support/scratch_dir.hpp"
#include "support/world_fixture.hpp"

namespace skycar {
namespace {

using nlohmann::json;

// The game's data files copied aside, one of them possibly spoiled, and a game registered on
// them.
struct SpoiledGame : testing::WorldFixture {
  // Declared before assets, so it is destroyed after them and the folder exists for as long as
  // they do.
  testing::ScratchDir dir;
  std::unique_ptr<content::Assets> assets;

  explicit SpoiledGame(const std::function<void(const std::filesystem::path&)>& spoil) {
    // The source path is relative, so the tests must run from the directory that holds assets.
    std::filesystem::copy("assets", dir.path(), std::filesystem::copy_options::recursive);
    // Has to come before the assets are opened and the content registered, because the tests
    // expect the report straight after construction.
    spoil(dir.path());
    assets = std::make_unique<content::Assets>(dir.path());
    // register_content receives only the world and the config, so the spoiled copy has to be
    // provided to the world beforehand.
    world().provide<content::Assets>(*assets);
    register_content(world(), config);
  }

  // Gives an empty string both when no such text exists and when it exists but is blank.
  std::string shown_message() {
    for (ui::Text* text : world().find_all<ui::Text>())
      if (text->game_object().name() == "dataErrorMessage") return text->text();
    return "";
  }
};

// Rewrites one JSON file of the copy.
std::function<void(const std::filesystem::path&)> change(const std::string& file,
                                                         std::function<void(json&)> edit) {
  // Captures by value, because the returned function runs after the arguments of change are gone.
  return [file, edit](const std::filesystem::path& root) {
    // The temporary input stream closes at the end of this statement, before the same file is
    // opened for writing below.
    json doc = json::parse(std::ifstream(root / file));
    edit(doc);
    // Opening for output discards the old contents, and the temporary stream is flushed and closed
    // at the semicolon, so the edit is on disk before the assets are read.
    std::ofstream(root / file) << doc.dump(2);
  };
}

TEST(BrokenDataTest, ABrokenFileIsReportedWithItsKeyAndShownInsteadOfTheGame) {
  struct Case {
    const char* file;
    std::function<void(json&)> change;
    const char* message;
  };
  // Each entry plants one fault, and its message reads file, key path, then what was expected.
  // Erasing hp from the second vehicle, for instance, must give "vehicles[1].hp: missing, expected
  // a whole number", with list positions counted from 0.
  const Case cases[] = {
      {"vehicles.json", [](json& d) { d["vehicles"][0]["ground"]["max_speed"] = "28"; },
       "vehicles.json: vehicles[0].ground.max_speed: expected a number, found text \"28\""},
      {"enemies.json", [](json& d) { d["RoboEnemy"]["shooting_distance"] = "42"; },
       "enemies.json: RoboEnemy.shooting_distance: expected a number, found text \"42\""},
      {"vehicles.json", [](json& d) { d["vehicles"][1].erase("hp"); },
       "vehicles.json: vehicles[1].hp: missing, expected a whole number"},
      {"vehicles.json", [](json& d) { d["vehicles"][0]["bullet"]["damage"] = 2.5; },
       "vehicles.json: vehicles[0].bullet.damage: expected a whole number, found the number 2.5"},
      {"vehicles.json", [](json& d) { d["vehicles"] = json::object(); },
       "vehicles.json: vehicles: expected a list"},
      {"vehicles.json",
       [](json& d) {
         // The braces become a JSON list of two numbers, which is the right type but not accepted
         // as a colour.
         d["vehicles"][2]["body"] = {1, 0};
       },
       "vehicles.json: vehicles[2].body: expected a colour"},
      {"enemies.json", [](json& d) { d["FlyEnemy"]["weapon"]["explosive"] = 1; },
       "enemies.json: FlyEnemy.weapon.explosive: expected true or false, found the number 1"},
      {"enemies.json", [](json& d) { d["EnemyCar"]["wait"] = {0.4}; },
       "enemies.json: EnemyCar.wait: expected a range [low, high]"},
      {"enemies.json", [](json& d) { d["RoboEnemy"]["patrol"]["route"][1] = "east"; },
       "enemies.json: RoboEnemy.patrol.route[1]: expected a list, found text \"east\""},
      {"city.json", [](json& d) { d["ground"]["size"] = "big"; },
       "city.json: ground.size: expected a number, found text \"big\""},
      {"city.json", [](json& d) { d["landmarks"][0].erase("name"); },
       "city.json: landmarks[0].name: missing, expected a text"},
      {"city.json", [](json& d) { d["blocks"]["colors"] = json::array(); },
       "city.json: blocks.colors: expected at least one colour"},
      {"city.json", [](json& d) { d["props"]["spacing"] = 0; },
       "city.json: props.spacing: expected a spacing above 0"},
      {"levels/index.json", [](json& d) { d["levels"] = "level1.json"; },
       "levels/index.json: levels: expected a list"},
      {"levels/index.json", [](json& d) { d.erase("free_mode"); },
       "levels/index.json: free_mode: missing, expected a text"},
      {"controls.json", [](json& d) { d.erase("actions"); },
       "controls.json: actions: missing, expected an object"},
      {"controls.json", [](json& d) { d["actions"]["right"]["keys"][0] = 1; },
       "controls.json: actions.right.keys[0]: expected a text, found the number 1"},
      {"controls.json", [](json& d) { d["shown"][1][0] = "jump"; },
       "controls.json: shown[1][0]: no such action"},
      {"audio.json", [](json& d) { d["engines"]["car"]["parts"][0]["wave"] = "hum"; },
       "audio.json: engines.car.parts[0].wave: unknown wave \"hum\""},
      {"audio.json", [](json& d) { d["music"]["melody"][3][0] = "Z9"; },
       "audio.json: music.melody[3][0]: \"Z9\" is not a note"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // A new copy and a new world for each case, so one case's fault cannot show up in the next.
    SpoiledGame game(change(c.file, c.change));
    EXPECT_TRUE(game.has_log(std::string("Broken game data: ") + c.message));
    // A failed load ends the whole test, and the remaining cases are not run.
    ASSERT_TRUE(game.load("SplashScene"));
    game.step();
    EXPECT_NE(game.shown_message().find(c.message), std::string::npos);
    EXPECT_TRUE(game.load("GamePlay"));  // every scene shows the error; nothing crashes
    game.step();
  }
}

TEST(BrokenDataTest, AFileThatIsNotJsonIsNamed) {
  SpoiledGame game([](const std::filesystem::path& root) {
    // The text breaks off inside an open list, so parsing itself fails and there is no key to
    // name, only the file.
    std::ofstream(root / "city.json") << "{ \"buildings\": [ ";
  });
  EXPECT_TRUE(game.has_log("city.json is not valid JSON"));
}

TEST(BrokenDataTest, TheGamesOwnDataPassesTheCheck) {
  // The callback does nothing but must be given, as the constructor calls it without checking.
  SpoiledGame game([](const std::filesystem::path&) {});
  EXPECT_FALSE(game.has_log("Broken game data"));
  ASSERT_TRUE(game.load("SplashScene"));
  EXPECT_EQ(game.shown_message(), "");
}

}  // namespace
}  // namespace skycar
