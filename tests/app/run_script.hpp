#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_host.hpp"
#include "app/options.hpp"
#include "app/script_runner.hpp"

namespace skycar::testing {

struct RunResult {
  int code;
  std::string output;
};

// Plays a console script on a fresh headless game; its exit code and what it printed.
inline RunResult run_script(const std::string& script, Options options = {}) {
  options.headless = true;
  GameHost host(options, GameHost::Front::Headless);
  host.start();
  std::ostringstream out;
  ScriptRunner runner(host, out);
  std::istringstream in(script);
  int code = runner.run(in);
  return {code, out.str()};
}

// The same on a data folder that outlives the game, so a later launch finds what it saved.
inline RunResult run_script_in(const std::filesystem::path& data_dir, const std::string& script,
                               std::vector<std::string> settings = {}) {
  Options options;
  options.data_dir = data_dir;
  options.settings = std::move(settings);
  return run_script(script, options);
}

}  // namespace skycar::testing
