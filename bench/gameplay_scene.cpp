// The gameplay scene as the player meets it: loading "GamePlay" for a level (the city, the
// level's content, the player's car and, when navigation is installed, the navigation mesh of
// the city) and one frame of play once the level runs. The navigation mesh is kept when the
// same city loads again, read from the cache folder on a game's first load, built when there
// is no cache, or read from the meshes baked with the game's data on a fresh install's first
// load (the navigation argument: 1, 2, 3 and 4). Times are wall-clock: the builder uses threads.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/assets.hpp"
#include "content/content.hpp"
#include "gameplay/game_play_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/install_input.hpp"
#include "platform/nav/nav_mesh_builder.hpp"
#include "platform/nav/nav_mesh_system.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/services/config.hpp"
#include "platform/services/memory_settings_store.hpp"
#include "platform/world/audio_system.hpp"
#include "state/game_state_handler.hpp"

namespace skycar {
namespace {

constexpr double kFrame = 1.0 / 60.0;

enum Navigation { kNoNavigation, kMeshKept, kMeshFromCache, kMeshBuilt, kMeshBaked };

std::filesystem::path bench_cache_folder() {
  return std::filesystem::temp_directory_path() / "skycar-bench-navmesh";
}

// A headless game: the engine with the game's data, scenes and subsystems, at the splash screen.
struct Game {
  explicit Game(int navigation) : assets(SKYCAR_DEFAULT_ASSETS_DIR), world(7) {
    config = Config::load(world.log(), assets.root() / "config.json");
    world.provide<SettingsStore>(store);
    world.provide<Config>(config);
    world.provide<content::Assets>(assets);
    input::install_input(world);
    install_physics(world);
    if (navigation != kNoNavigation) {
      nav = &install_navigation(world);
      if (navigation == kMeshKept || navigation == kMeshFromCache)
        nav->set_cache_folder(bench_cache_folder());
      if (navigation == kMeshBaked) nav->set_baked_folder(SKYCAR_BAKED_NAVMESH_DIR);
    }
    install_audio(world);
    register_content(world, config);
    world.load_scene("SplashScene");
  }

  void load_level(int level) {
    GameStateHandler::Instance(world)->set_Level(level);
    world.load_scene("GamePlay");
  }

  MemorySettingsStore store;
  Config config;
  content::Assets assets;
  World world;
  NavMeshSystem* nav = nullptr;
};

// Arguments: level number, navigation (none, mesh kept, from the cache, built, baked).
void GameplaySceneLoad(benchmark::State& state) {
  const int navigation = static_cast<int>(state.range(1));
  Game game(navigation);
  int level = static_cast<int>(state.range(0));
  game.load_level(level);  // the data files are read once, as in the game; the cache is filled
  for (auto _ : state) {
    // Forgetting the mesh makes the next load read the stored file, or build without one.
    if (navigation >= kMeshFromCache) game.nav->clear();
    game.load_level(level);
    game.world.step(kFrame);
  }
  state.counters["objects"] = static_cast<double>(game.world.objects().size());
  if (navigation == kMeshBuilt)
    state.counters["threads"] = nav::build_thread_count(game.nav->mesh().tile_count());
}
BENCHMARK(GameplaySceneLoad)
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({11, 0})
    ->Args({4, kMeshKept})
    ->Args({4, kMeshFromCache})
    ->Args({11, kMeshFromCache})
    ->Args({4, kMeshBuilt})
    ->Args({4, kMeshBaked})
    ->Args({11, kMeshBaked})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One frame of a running level, the objective dismissed; the car stands at its start.
void GameplayFrame(benchmark::State& state) {
  Game game(kMeshKept);
  game.load_level(static_cast<int>(state.range(0)));
  game.world.find_first<GamePlayController>()->HideObjectiveDialogue();
  game.world.step(kFrame);
  for (auto _ : state) game.world.step(kFrame);
  state.counters["objects"] = static_cast<double>(game.world.objects().size());
}
BENCHMARK(GameplayFrame)->Arg(4)->Arg(11)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skycar
