#include <fstream>
#include <iostream>

#include "app/game_host.hpp"
#include "app/options.hpp"
#include "app/script_runner.hpp"

using namespace skycar;

namespace {

int run_headless(const Options& options) {
  GameHost host(options, GameHost::Front::Headless);
  host.start();
  ScriptRunner runner(host, std::cout);
  if (options.script == "-") return runner.run(std::cin);
  std::ifstream file(options.script);
  if (!file) {
    std::cerr << "cannot read script " << options.script << "\n";
    return 2;
  }
  return runner.run(file);
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = parse_options(argc, argv);
  if (!parsed.options) return parsed.exit_code;
  const Options& options = *parsed.options;
  // Until the window front end lands, every run is headless.
  if (options.script.empty()) {
    std::cerr << "no window front end in this build; run with --headless --script FILE\n";
    return 2;
  }
  return run_headless(options);
}
