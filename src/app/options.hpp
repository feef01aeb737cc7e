#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace skycar {

// What the command line asked for.
struct Options {
  bool headless = false;
  std::optional<std::filesystem::path> data_dir;
  std::optional<std::filesystem::path> config_file;
  std::optional<std::filesystem::path> assets_dir;
  std::vector<std::string> settings;  // "key.path=value" configuration overrides
  double dt = 1.0 / 60.0;
  std::uint32_t seed = 1;
  std::string script;  // a file, or "-" for standard input
  bool dev = false;
  bool verbose = false;     // the window prints every log line, not only warnings and errors
  bool console_log = true;  // false: a headless run prints no log (tools that run the game)
  std::optional<std::string> content_url;  // another copy of the content folder
  bool online = false;                     // a headless run uses the real HTTP client and ping
};

// Parses argv; on --help or an error returns the exit code to leave with instead.
struct ParsedOptions {
  std::optional<Options> options;
  int exit_code = 0;
};
ParsedOptions parse_options(int argc, char** argv);

}  // namespace skycar
