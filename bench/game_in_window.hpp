#pragma once

// What the window benchmarks share: a game in a hidden, silent window that draws as fast as it
// can, played into its level by a console script. Drawn offscreen when there is no display.
#include <time.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/game_host.hpp"
#include "app/script_runner.hpp"
#include "platform/render/desktop/desktop_front_end.hpp"

namespace skycar::bench {

struct GameInWindow {
  std::unique_ptr<GameHost> host;
  std::unique_ptr<desktop::DesktopFrontEnd> front;
  std::string error;  // why there is no window or no level; empty when both are there

  GameInWindow() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Options o;
    o.headless = true;
    o.assets_dir = SKYCAR_DEFAULT_ASSETS_DIR;
    host = std::make_unique<GameHost>(o, GameHost::Front::Headless);
  }
  GameInWindow(const GameInWindow&) = delete;
  GameInWindow& operator=(const GameInWindow&) = delete;
  ~GameInWindow() { front.reset(); }  // the window goes before the world it shows

  // Opens the window (hidden, uncapped and silent, whatever `d` says), starts the game and
  // plays `script` in it.
  void open(desktop::DesktopOptions d, const std::string& script) {
    d.window.hidden = true;
    d.window.vsync = false;
    d.window.frame_cap = 0;
    d.audio = false;
    try {
      front = std::make_unique<desktop::DesktopFrontEnd>(host->world(), d);
    } catch (const std::runtime_error& e) {
      error = e.what();
      return;
    }
    host->start();
    std::ostringstream out;
    ScriptRunner runner(*host, out);
    std::istringstream in(script);
    if (runner.run(in) != 0) error = "the level did not start: " + out.str();
  }
};

// The CPU time of the whole process, the renderer's drawing threads with it.
inline double process_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace skycar::bench
