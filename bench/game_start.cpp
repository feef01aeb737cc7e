// Whole runs of the game binary, timed from process start to exit: the window's start to the
// splash's first drawn frame, a second of level 7 in the window, and without a window to the
// menu or into a level. A level load in the game is the difference of the last two. Each run
// reports the process's peak memory. Each run has a data folder of its
// own; the window needs a display or SDL_VIDEODRIVER=offscreen.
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

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
  bool window;
  const char* script;
};

constexpr Run kSplash{true, "frames 1\n"};
constexpr Run kMenu{false, "frames 1\n"};
constexpr Run kWindowLevel{true,
                           "set GameStateHandler.Level 7\nload GamePlay\nframes 60\n"
                           "expect-scene GamePlay\n"};
constexpr Run kLevel{
    false, "set GameStateHandler.Level 4\nload GamePlay\nframes 1\nexpect-scene GamePlay\n"};

// A scratch folder for the script and the game's data, cache and log, removed at the end.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "skycar-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
  }
  ~Scratch() {
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

struct Outcome {
  int status = -1;  // the exit status, or -1 when it could not start
  double peak_mib = 0.0;
};

// Runs the game once.
Outcome run_game(const Run& run, const fs::path& dir) {
  const std::string script = (dir / "script.txt").string();
  std::ofstream(script) << run.script;
  std::vector<std::string> args = {SKYCAR_GAME_BINARY,
                                   "--data-dir",
                                   (dir / "data").string(),
                                   "--set",
                                   "scene_loader.min_seconds=0",
                                   "--script",
                                   script};
  if (!run.window) args.insert(args.begin() + 1, "--headless");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
  setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
  posix_spawn_file_actions_t quiet;  // the game's own output would bury the table
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return {};
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return {};
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
          static_cast<double>(usage.ru_maxrss) / 1024.0};  // kilobytes
}

void GameStart(benchmark::State& state, Run run) {
  if (run.window && !std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    state.SkipWithError("needs a display, or SDL_VIDEODRIVER=offscreen");
    return;
  }
  Scratch scratch;
  if (scratch.dir().empty() || run_game(run, scratch.dir()).status != 0) {  // fills the caches
    state.SkipWithError("the game did not run");
    return;
  }
  double peak_mib = 0.0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    Outcome outcome = run_game(run, scratch.dir());
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (outcome.status != 0) {
      state.SkipWithError("the game failed");
      return;
    }
    state.SetIterationTime(took.count());
    peak_mib = std::max(peak_mib, outcome.peak_mib);
  }
  state.counters["peak_MiB"] = peak_mib;  // the process's resident set at its largest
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
