// The game's start, headless and online, against a local content server: once with the
// sample content, once with hostile content (an ad-id list of 400,000 '{' then as many '}',
// remote settings and game links nested millions of levels deep, icons of 4096x4096 and
// promotion pictures of 2048x2048; each part alone too), at 60 frames a second for a few seconds.
// Reports the longest frame after the first (`longest_frame_ms`; the first opens the menu scene),
// the requests served, and the process's peak memory while the game ran (`peak_rss_mb`, the peak
// reset after the content was made).
#include <benchmark/benchmark.h>
#include <stb_image_write.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game_host.hpp"
#include "content_server/content_server.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::duration<double> kRun{4.0};
constexpr std::chrono::duration<double> kFrame{1.0 / 60.0};

void write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<std::size_t>(size));
}

// A large picture that compresses to little, as an attacker would send it.
std::string big_png(int side) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(side) * side * 3, 0x80);
  std::string out;
  stbi_write_png_to_func(append, &out, side, side, 3, pixels.data(), side * 3);
  return out;
}

std::string deep_json(std::size_t levels) {
  return "{\"a\":" + std::string(levels, '[') + std::string(levels, ']') + "}";
}

enum Hostile {
  kNone = 0,
  kAdIdBomb = 1,
  kDeepJson = 2,
  kBigPictures = 4,
  kAll = 7,
  kLargeJson = 8,  // documents as large as a download may be, but flat; a plist as long
};

// Nearly 8 MiB of numbers in one array; as an ad-id list, a thousand records of them (which
// the game refuses past a megabyte).
std::string large_json() {
  std::string numbers;
  while (numbers.size() < 8'000'000) numbers += "1,";
  return "{\"a\":[" + numbers + "1]}";
}

std::string large_ad_id_list() {
  std::string record = "{\"BundleId\":\"x\",\"n\":[";
  while (record.size() < 7'900) record += "1,";
  record += "1]}";
  std::string list = "{\"AdIds\":[";
  for (int k = 0; k < 1000; ++k) list += (k ? "," : "") + record;
  return list + "]}";
}

void make_hostile(const fs::path& root, int parts) {
  if (parts & kAdIdBomb)
    write(root / "ad-ids.json", std::string(400'000, '{') + std::string(400'000, '}'));
  if (parts & kDeepJson) {
    write(root / "remote-settings.json", deep_json(4'000'000));
    write(root / "promo" / "game-links.json", deep_json(4'000'000));
  }
  if (parts & kLargeJson) {
    write(root / "ad-ids.json", large_ad_id_list());
    write(root / "remote-settings.json", large_json());
    write(root / "promo" / "game-links.json", large_json());
    write(root / "promo" / "promotion.json", large_json());
    std::string plist = "<plist><dict>";
    while (plist.size() < 8'000'000) plist += "<key>k</key><string>v</string>";
    write(root / "promo" / "game-links.plist", plist + "</dict></plist>");
  }
  if (!(parts & kBigPictures)) return;
  // The icons past what a widget shows, the promotions at the most it takes (decoded).
  const std::string refused = big_png(4096);
  for (const char* name : {"icon1.png", "icon2.png", "icon3.png"})
    write(root / "promo" / name, refused);
  const std::string largest = big_png(2048);
  for (const char* name : {"promotion1.png", "promotion2.png"})
    write(root / "promo" / name, largest);
}

// Linux keeps the peak of resident memory per process; writing 5 to clear_refs resets it.
void reset_peak_rss() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

double peak_rss_mb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void BM_GameStart(benchmark::State& state) {
  const int hostile = static_cast<int>(state.range(0));
  skycar::testing::ScratchDir scratch;
  const fs::path content = scratch.path() / "content";
  fs::copy(SKYCAR_SAMPLE_CONTENT_DIR, content, fs::copy_options::recursive);
  make_hostile(content, hostile);
  setenv("XDG_CACHE_HOME", (scratch.path() / "cache").c_str(), 1);
  std::atomic<int> requests{0};
  skycar::tools::ContentServer server(content, [&](const std::string&) { ++requests; });
  auto port = server.start(0);
  if (!port) {
    state.SkipWithError("the content server cannot start");
    return;
  }
  double longest = 0;
  int frames = 0;
  reset_peak_rss();
  for (auto _ : state) {
    skycar::Options options;
    options.headless = true;
    options.online = true;
    options.console_log = false;
    options.assets_dir = SKYCAR_DEFAULT_ASSETS_DIR;
    options.content_url = "http://127.0.0.1:" + std::to_string(*port) + "/";
    skycar::GameHost host(options, skycar::GameHost::Front::Headless);
    host.start();
    const auto tick = std::chrono::duration_cast<Clock::duration>(kFrame);
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(kRun);
    auto next = Clock::now();
    for (bool first = true; Clock::now() < end; first = false) {
      const auto before = Clock::now();
      host.frame(kFrame.count());
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
      if (!first) longest = std::max(longest, ms);
      ++frames;
      next += tick;
      std::this_thread::sleep_until(next);
    }
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["frames"] = frames;
  state.counters["requests"] = requests.load();
  state.counters["peak_rss_mb"] = peak_rss_mb();
}

}  // namespace

// The argument says what is hostile: 0 nothing, 1 the ad-id list, 2 the JSON documents,
// 4 the pictures, 7 all of it; 8 every JSON document near the size cap.
BENCHMARK(BM_GameStart)
    ->ArgName("hostile")
    ->Arg(kNone)
    ->Arg(kAdIdBomb)
    ->Arg(kDeepJson)
    ->Arg(kBigPictures)
    ->Arg(kAll)
    ->Arg(kLargeJson)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
