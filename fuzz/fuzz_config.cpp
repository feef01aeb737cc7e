// A user configuration file and "key=value" overrides over the game's own defaults. The input
// is the file up to the first NUL byte, then one override a line.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/services/config.hpp"
#include "platform/services/http_config.hpp"
#include "platform/services/ping_system.hpp"

namespace {

std::filesystem::path scratch_file() {
  // The process id keeps fuzzers running side by side from overwriting each other's file, and the
  // static makes every input of one process reuse the same path.
  static const auto path = std::filesystem::temp_directory_path() /
                           ("skycar-fuzz-config-" + std::to_string(::getpid()) + ".json");
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto nul = input.find('\0');
  // Without a NUL, nul is npos and substr takes the whole input, so everything is the file and
  // there are no overrides.
  auto file = input.substr(0, nul);
  std::vector<std::string> overrides;
  if (nul != std::string_view::npos) {
    auto rest = input.substr(nul + 1);
    while (!rest.empty()) {
      auto end = rest.find('\n');
      overrides.emplace_back(rest.substr(0, end));
      // "a=1\nb=2" gives "a=1" and then "b=2". A final newline adds no empty override, but a blank
      // line between two others does.
      rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
  }
  {
    // The inner block closes the stream, so the bytes are on disk before Config::load opens the
    // file.
    std::ofstream out(scratch_file(), std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
  }
  skycar::Log log;
  auto config =
      skycar::Config::load(log, SKYCAR_FUZZ_ASSETS "/config.json", scratch_file(), overrides);
  // The values are thrown away: what counts is that reading them as text, integer and flag
  // survives whatever the input put there.
  config.text("scenes.splash");
  config.integer("http.max_bytes");
  config.flag("developer_mode");
  skycar::configured_request(config, "https://example.com/");
  skycar::configured_ping_options(config);
  return 0;
}
