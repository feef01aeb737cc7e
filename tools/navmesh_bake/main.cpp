// skycar-navmesh-bake: builds the navigation mesh of every level of the game's data once, when
// the game is built, so that no player waits for one. The files have the cache's format and
// names (a hash of the geometry and the settings): the game uses one only while its level's
// data is unchanged.

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "app/game_host.hpp"
#include "app/script_runner.hpp"
#include "app/version.hpp"
#include "platform/nav/nav_mesh_system.hpp"
#include "state/scene_names.hpp"

namespace fs = std::filesystem;
using namespace skycar;

namespace {

// Every challenge level, then free mode, each loaded for one frame.
std::string bake_script(GameHost& host) {
  const SceneNames& scenes = SceneNames::of(host.world());
  const auto& levels = host.world().service<content::Assets>().json("levels/index.json");
  std::ostringstream script;
  script << "set GameStateHandler._GameMode ChallengeMode\n";
  for (std::size_t level = 1; level <= levels.at("levels").size(); ++level)
    script << "set GameStateHandler.Level " << level << "\nload " << scenes.gameplay
           << "\nframes 1\n";
  script << "set GameStateHandler._GameMode FreePlayMode\nload " << scenes.free_mode
         << "\nframes 1\n";
  return script.str();
}

// Meshes of data that has since changed would only take room.
void empty_folder(const fs::path& folder) {
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".navmesh") fs::remove(entry.path());
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Bakes the navigation meshes of every level of the game's data."};
  cli.set_version_flag("--version", std::string("skycar-navmesh-bake ") + version_text());
  std::string assets, out;
  cli.add_option("--assets", assets, "Folder of the game's data files")->required();
  cli.add_option("--out", out, "Folder to write the meshes to (its old meshes are removed)")
      ->required();
  CLI11_PARSE(cli, argc, argv);

  Options options;
  options.headless = true;
  options.assets_dir = assets;
  options.console_log = false;
  try {
    GameHost host(options, GameHost::Front::Headless);
    empty_folder(out);
    NavMeshSystem& navigation = install_navigation(host.world());
    navigation.set_baked_folder({});
    navigation.set_cache_folder(out);
    std::istringstream script(bake_script(host));
    std::ostringstream echo;
    ScriptRunner runner(host, echo);
    if (int status = runner.run(script); status != 0) {
      for (const auto& line : runner.log().lines())
        if (line.level == LogLevel::Error) std::cerr << line.text << "\n";
      std::cerr << echo.str() << "skycar-navmesh-bake: a level could not be loaded\n";
      return status;
    }
  } catch (const std::exception& e) {
    std::cerr << "skycar-navmesh-bake: " << e.what() << "\n";
    return 1;
  }
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(out))
    files += entry.path().extension() == ".navmesh";
  std::cout << "skycar-navmesh-bake: " << files << " meshes in " << out << "\n";
  return files > 0 ? 0 : 1;
}
