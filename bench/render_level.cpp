// Frames a second of a level as the player sees it in the window at 1280x720: the city, the
// flying car, the minimap and the HUD with the flying car's controls. Drawn offscreen when
// there is no display; with no GPU this measures Mesa's software rasteriser.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "app/game_host.hpp"
#include "app/script_runner.hpp"
#include "platform/render/desktop/desktop_front_end.hpp"
#include "platform/render/renderer.hpp"

namespace {

using namespace skycar;

// A game in a hidden window, in level 2 with the car turned into the flying car.
struct Level {
  std::unique_ptr<GameHost> host;
  std::unique_ptr<desktop::DesktopFrontEnd> front;
  std::string error;

  explicit Level(int msaa_samples) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Options o;
    o.headless = true;
    host = std::make_unique<GameHost>(o, GameHost::Front::Headless);
    if (!host->world().scenes().find("GamePlay")) {
      error = "no GamePlay scene";
      return;
    }
    desktop::DesktopOptions d;
    d.window.hidden = true;
    d.window.vsync = false;
    d.window.frame_cap = 0;
    d.window.msaa_samples = msaa_samples;
    d.audio = false;
    try {
      front = std::make_unique<desktop::DesktopFrontEnd>(host->world(), d);
    } catch (const std::runtime_error& e) {
      error = e.what();
      return;
    }
    host->start();
    std::ostringstream out;
    ScriptRunner runner(*host, out);
    std::istringstream script(
        "set GameStateHandler._GameMode ChallengeMode\nset GameStateHandler.Level 2\n"
        "load GamePlay\nframes 10\ncall GamePlayController.HideObjectiveDialogue\nframes 10\n"
        "call GamePlayController.CarToFlyCar\nframes 30\n");
    if (runner.run(script) != 0) error = "the level did not start: " + out.str();
  }
  ~Level() { front.reset(); }
};

void report(benchmark::State& state) {
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Drawing only: the world stands still. Argument: multisampling (0 or 4).
void BM_LevelDraw(benchmark::State& state) {
  Level level(int(state.range(0)));
  if (!level.error.empty()) return state.SkipWithError(level.error.c_str());
  for (auto _ : state) {
    level.front->present();
    level.front->finish();
  }
  report(state);
}
BENCHMARK(BM_LevelDraw)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole frame: the game's update, physics and drawing, at the fixed frame time.
void BM_LevelFrame(benchmark::State& state) {
  Level level(0);
  if (!level.error.empty()) return state.SkipWithError(level.error.c_str());
  for (auto _ : state) {
    level.host->frame(1.0 / 60.0);
    level.front->finish();
  }
  report(state);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
