/*
 * Turns the command line into a headless or desktop run and its result into the process exit code;
 * a data folder in use and bad game data are reported on standard error.
 */
#include <iostream>

#include "app/game_host.hpp"
#include "app/options.hpp"
#include "app/run_modes.hpp"
#include "content/assets.hpp"

using namespace skycar;

int main(int argc, char** argv) {
  auto parsed = parse_options(argc, argv);
  // Without options there is nothing to run: --help leaves with 0, a bad command line with another
  // code.
  if (!parsed.options) return parsed.exit_code;
  const Options& options = *parsed.options;
  try {
    return options.headless ? run_headless(options) : run_desktop(options);
  } catch (const GameAlreadyRunning& e) {
    std::cerr << "skycar: " << e.what() << "\n";
    return kAlreadyRunningExit;
  } catch (const content::AssetError& e) {
    std::cerr << "skycar: game data error: " << e.what() << "\n";
    return 1;
  }
}
