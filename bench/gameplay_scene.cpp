// The gameplay scene as the player meets it: loading "GamePlay" for a level (the city, the
// level's content, the player's car and, when navigation is installed, the navigation mesh of
// the city) and one frame of play once the level runs.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/assets.hpp"
#include "content/content.hpp"
#include "gameplay/game_play_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/install_input.hpp"
#include "platform/nav/nav_mesh_system.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/services/config.hpp"
#include "platform/services/memory_settings_store.hpp"
#include "platform/world/audio_system.hpp"
#include "state/game_state_handler.hpp"

namespace skycar {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A headless game: the engine with the game's data, scenes and subsystems, at the splash screen.
struct Game {
  explicit Game(bool navigation) : assets(SKYCAR_DEFAULT_ASSETS_DIR), world(7) {
    config = Config::load(world.log(), assets.root() / "config.json");
    world.provide<SettingsStore>(store);
    world.provide<Config>(config);
    world.provide<content::Assets>(assets);
    input::install_input(world);
    install_physics(world);
    if (navigation) install_navigation(world);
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
};

// Arguments: level number, navigation installed (0 or 1).
void GameplaySceneLoad(benchmark::State& state) {
  Game game(state.range(1) != 0);
  int level = static_cast<int>(state.range(0));
  game.load_level(level);  // the data files are read once, as in the game
  for (auto _ : state) {
    game.load_level(level);
    game.world.step(kFrame);
  }
  state.counters["objects"] = static_cast<double>(game.world.objects().size());
}
BENCHMARK(GameplaySceneLoad)
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({11, 0})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond);

// One frame of a running level, the objective dismissed; the car stands at its start.
void GameplayFrame(benchmark::State& state) {
  Game game(true);
  game.load_level(static_cast<int>(state.range(0)));
  game.world.find_first<GamePlayController>()->HideObjectiveDialogue();
  game.world.step(kFrame);
  for (auto _ : state) game.world.step(kFrame);
  state.counters["objects"] = static_cast<double>(game.world.objects().size());
}
BENCHMARK(GameplayFrame)->Arg(4)->Arg(11)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skycar
