/*
 * Plays the options' script on a game without a window. The runner is gone before the last save,
 * while the host must still be alive for it.
 */
#include <iostream>

#include "app/game_host.hpp"
#include "app/run_modes.hpp"
#include "app/script_file.hpp"
#include "app/script_runner.hpp"

namespace skycar {

int run_headless(const Options& options) {
  GameHost host(options, GameHost::Front::Headless);
  const int code = with_script(options, [&](std::istream& in) {
    ScriptRunner runner(host, std::cout);
    add_headless_screenshot_command(runner);
    return runner.run(in);
  });
  return after_last_save(host, code);
}

int after_last_save(GameHost& host, int code) {
  if (host.save_at_exit()) return code;
  // A failed save replaces only a clean 0: a script that ended with 1 still returns 1.
  return code == 0 ? kNotSavedExit : code;
}

void add_headless_screenshot_command(ScriptRunner& runner) {
  runner.add_command("screenshot", [](ScriptRunner& r, const ScriptLine& l) {
    std::string file = screenshot_path(l);
    r.world().log().warning("screenshot " + file + ": no picture can be taken in a headless run");
  });
}

}  // namespace skycar
