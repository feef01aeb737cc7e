// Whole runs of the game binary: the window's start, timed from process start to the game's
// first shown frame (the line the game logs after its first swap); 60 frames of level 7 in the
// window, drawn as fast as they can be; and without a window, to the menu or into a level, timed
// to exit. A level load in the game is the difference of the last two. Each run reports the
// game's own CPU time (`game_cpu_ms`; the CPU column is this benchmark's process, not the
// game's) and its peak memory. Each run has a data folder of its own; the window needs a
// display or SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/scratch_dir.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
  bool window;
  const char* script;
  bool to_first_frame = false;  // timed to the first shown frame, not to exit
};

constexpr const char* kFirstFrameLine = "desktop: first frame shown";

constexpr Run kSplash{true, "frames 1\n", true};
constexpr Run kMenu{false, "frames 1\n"};
constexpr Run kWindowLevel{true,
                           "set GameStateHandler.Level 7\nload GamePlay\nframes 60\n"
                           "expect-scene GamePlay\n"};
constexpr Run kLevel{
    false, "set GameStateHandler.Level 4\nload GamePlay\nframes 1\nexpect-scene GamePlay\n"};

struct Outcome {
  int status = -1;       // the exit status, or -1 when it could not start
  double seconds = 0.0;  // to exit, or to the first shown frame
  double peak_mib = 0.0;
  double cpu_ms = 0.0;
};

using Clock = std::chrono::steady_clock;

std::vector<std::string> game_arguments(const Run& run, const fs::path& dir,
                                        const std::string& script) {
  std::vector<std::string> args = {SKYCAR_GAME_BINARY,
                                   "--data-dir",
                                   (dir / "data").string(),
                                   "--set",
                                   "scene_loader.min_seconds=0",
                                   "--set",
                                   "window.script_uncapped=true",
                                   "--script",
                                   script};
  if (!run.window) args.insert(args.begin() + 1, "--headless");
  if (run.to_first_frame) args.insert(args.begin() + 1, "--verbose");
  return args;
}

// Reads the game's log from `fd` until the first shown frame, then drains it; the time of that
// line from `start`, or 0 when it never came.
double seconds_to_first_frame(int fd, Clock::time_point start) {
  double seconds = 0.0;
  std::string pending;
  char buffer[4096];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
    if (seconds > 0.0) continue;
    pending.append(buffer, static_cast<std::size_t>(got));
    if (pending.find(kFirstFrameLine) != std::string::npos)
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
  }
  return seconds;
}

// Runs the game once.
Outcome run_game(const Run& run, const fs::path& dir) {
  const std::string script = (dir / "script.txt").string();
  std::ofstream(script) << run.script;
  std::vector<std::string> args = game_arguments(run, dir, script);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
  setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
  int log_pipe[2] = {-1, -1};
  if (run.to_first_frame && pipe(log_pipe) != 0) return {};
  posix_spawn_file_actions_t quiet;  // the game's own output would bury the table
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (run.to_first_frame) {
    posix_spawn_file_actions_adddup2(&quiet, log_pipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&quiet, log_pipe[0]);
  } else {
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  const auto start = Clock::now();
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  Outcome outcome;
  if (run.to_first_frame) {
    close(log_pipe[1]);
    if (spawned == 0) outcome.seconds = seconds_to_first_frame(log_pipe[0], start);
    close(log_pipe[0]);
  }
  if (spawned != 0) return {};
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return {};
  if (!run.to_first_frame)
    outcome.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (run.to_first_frame && outcome.seconds == 0.0) outcome.status = -1;
  outcome.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes
  auto ms = [](timeval t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
  outcome.cpu_ms = ms(usage.ru_utime) + ms(usage.ru_stime);
  return outcome;
}

void GameStart(benchmark::State& state, Run run) {
  if (run.window && !std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    state.SkipWithError("needs a display, or SDL_VIDEODRIVER=offscreen");
    return;
  }
  skycar::testing::ScratchDir scratch;
  if (run_game(run, scratch.path()).status != 0) {  // fills the caches
    state.SkipWithError("the game did not run");
    return;
  }
  double peak_mib = 0.0, cpu_ms = 0.0;
  for (auto _ : state) {
    Outcome outcome = run_game(run, scratch.path());
    if (outcome.status != 0) {
      state.SkipWithError("the game failed");
      return;
    }
    state.SetIterationTime(outcome.seconds);
    peak_mib = std::max(peak_mib, outcome.peak_mib);
    cpu_ms += outcome.cpu_ms;
  }
  state.counters["peak_MiB"] = peak_mib;  // the process's resident set at its largest
  state.counters["game_cpu_ms"] = cpu_ms / static_cast<double>(state.iterations());
}

BENCHMARK_CAPTURE(GameStart, window_splash, kSplash)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GameStart, window_level, kWindowLevel)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GameStart, headless_menu, kMenu)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GameStart, headless_level, kLevel)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
