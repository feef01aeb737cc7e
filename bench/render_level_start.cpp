// The first seconds of a level in the window at 1280x720, as a player meets them: level 7 is
// loaded in a fresh game and window, its objective dialogue closed, and then it plays with no
// input. The time measured is the first 60 frames after the load; the counters give the frame
// rate of each of the first ten seconds (`fps_1` ... `fps_10`) and the CPU time of a frame in
// each, drawing threads included (`cpu_ms_1` ...: steadier than the rate on a busy machine), and
// the slowest frame of the first and the tenth second (`worst_ms_1`, `worst_ms_10`), so that
// what the first second pays for shows against the seconds after it. Drawn offscreen when
// there is no display; with no GPU this measures Mesa's software rasteriser.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "game_in_window.hpp"

namespace {

using namespace skycar;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFramesASecond = 60;
constexpr int kSeconds = 10;

// A game in a hidden window, just into level 7 from the first scene, as a player comes to it.
struct LevelStart : bench::GameInWindow {
  LevelStart() {
    open({},
         "frames 1\nset GameStateHandler._GameMode ChallengeMode\nset GameStateHandler.LevelUnlock "
         "7\nset GameStateHandler.Level 7\nload GamePlay\nframes 1\n"
         "call GamePlayController.HideObjectiveDialogue\n");
    // The script's frames are still being drawn: the time measured starts after them.
    if (front) front->finish();
  }

  void frame() {
    host->frame(kFrame);
    front->finish();
  }
};

void BM_LevelFirstSeconds(benchmark::State& state) {
  double fps[kSeconds] = {}, cpu_ms[kSeconds] = {}, worst_ms[kSeconds] = {};
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<LevelStart>();
    if (!level->error.empty()) return state.SkipWithError(level->error.c_str());
    state.ResumeTiming();
    for (int second = 0; second < kSeconds; ++second) {
      if (second == 1) state.PauseTiming();  // the first second is the time measured
      auto begin = Clock::now();
      double cpu = bench::process_cpu_seconds();
      double worst = 0.0;
      for (int i = 0; i < kFramesASecond; ++i) {
        auto frame_begin = Clock::now();
        level->frame();
        worst = std::max(worst, std::chrono::duration<double>(Clock::now() - frame_begin).count());
      }
      worst_ms[second] += worst * 1e3;
      std::chrono::duration<double> took = Clock::now() - begin;
      fps[second] += kFramesASecond / took.count();
      cpu_ms[second] += (bench::process_cpu_seconds() - cpu) * 1e3 / kFramesASecond;
    }
    level.reset();
    state.ResumeTiming();
  }
  const auto runs = static_cast<double>(state.iterations());
  for (int second = 0; second < kSeconds; ++second) {
    state.counters["fps_" + std::to_string(second + 1)] = fps[second] / runs;
    state.counters["cpu_ms_" + std::to_string(second + 1)] = cpu_ms[second] / runs;
  }
  state.counters["worst_ms_1"] = worst_ms[0] / runs;
  state.counters["worst_ms_10"] = worst_ms[kSeconds - 1] / runs;
}
BENCHMARK(BM_LevelFirstSeconds)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
