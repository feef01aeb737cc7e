// Frames a second of a level as the player sees it in the window at 1280x720: the city, the
// flying car in the air over level 7's enemies (two flying cars and a robot), the minimap and
// the HUD with the flying car's controls. Drawn offscreen when there is no display; with no GPU
// this measures Mesa's software rasteriser. It could multisample (at about 3.6 times the cost of
// a frame, see BM_StreetFrame/4), but the front end turns multisampling off on a software
// renderer, so the 4-sample case then says so instead of measuring the single-sampled picture
// again.
#include <benchmark/benchmark.h>


#include "game_in_window.hpp"
#include "platform/render/renderer.hpp"
#include "platform/services/display_settings.hpp"

namespace {

using namespace skycar;

// A game in a hidden window, in level 7 with the car turned into the flying car and up in the
// air. The window follows the display options, as the game's does.
struct Level : bench::GameInWindow {
  explicit Level(int msaa_samples, glm::ivec2 size = {1280, 720}) {
    if (!host->world().scenes().find("GamePlay")) {
      error = "no GamePlay scene";
      return;
    }
    desktop::DesktopOptions d;
    d.window.size = size;
    d.window.msaa_samples = msaa_samples;
    open(d,
         "set GameStateHandler._GameMode ChallengeMode\nset GameStateHandler.LevelUnlock 7\n"
         "set GameStateHandler.Level 7\nload GamePlay\nframes 10\n"
         "call GamePlayController.HideObjectiveDialogue\nframes 10\n"
         "call GamePlayController.CarToFlyCar\nframes 30\npress btnUp 1.5\n"
         "expect-range @FlyCar.y 8 200\n");
  }
};

void report(benchmark::State& state) {
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Drawing only: the world stands still. Argument: multisampling (0 or 4).
void BM_LevelDraw(benchmark::State& state) {
  int asked = int(state.range(0));
  Level level(asked);
  if (!level.error.empty()) return state.SkipWithError(level.error.c_str());
  if (asked > 0 && level.front->multisample_samples() == 0)
    return state.SkipWithError("this renderer draws without multisampling");
  state.counters["samples"] = level.front->multisample_samples();
  for (auto _ : state) {
    level.front->present();
    level.front->finish();
  }
  report(state);
}
BENCHMARK(BM_LevelDraw)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// Drawing at each graphics quality (LOW, MEDIUM, HIGH) in a window of the given height (16:9),
// the figures a software renderer must reach 60 frames a second with.
void BM_LevelDrawQuality(benchmark::State& state) {
  const auto quality = static_cast<GraphicsQuality>(state.range(0));
  const int height = int(state.range(1));
  Level level(0, {height * 16 / 9, height});
  if (!level.error.empty()) return state.SkipWithError(level.error.c_str());
  auto& display = level.host->world().ensure<DisplaySettings>();
  display.width = height * 16 / 9;
  display.height = height;
  display.vsync = false;
  display.quality = quality;
  ++display.revision;
  level.front->present();
  state.SetLabel(std::string(quality_name(quality)));
  const double cpu_before = bench::process_cpu_seconds();
  for (auto _ : state) {
    level.front->present();
    level.front->finish();
  }
  // The work of a frame on every thread (a software renderer's too): steadier than the rate
  // on a busy machine, and what a machine with fewer cores divides among them.
  state.counters["cpu_ms_per_frame"] = 1000.0 * (bench::process_cpu_seconds() - cpu_before) /
                                       double(std::max<int64_t>(state.iterations(), 1));
  state.counters["scene_width"] = level.front->scene_size().x;
  report(state);
}
BENCHMARK(BM_LevelDrawQuality)
    ->ArgsProduct({{0, 1, 2}, {720, 1080}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
