#include "app/run_modes.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "app/game_host.hpp"
#include "app/script_file.hpp"
#include "app/script_runner.hpp"
#include "content/assets.hpp"
#include "platform/core/world.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/settings_paths.hpp"

#ifdef SKYCAR_HAS_DESKTOP
#include "platform/render/desktop/desktop_front_end.hpp"
#endif

namespace skycar {

namespace {

#ifdef SKYCAR_HAS_DESKTOP

// How long a window stays to show that the last save failed.
constexpr int kNoticeSecondsAtExit = 4;

// Hands the runner the script line by line; once the window is closed it hands one last line
// that stops the script, so closing the window ends the run instead of finishing it unseen.
class StopWhenClosed : public std::streambuf {
 public:
  StopWhenClosed(std::istream& in, std::function<bool()> closed)
      : in_(in), closed_(std::move(closed)) {}

 protected:
  // Called when the buffer is used up; loads one more line into line_ and points the buffer at it.
  // The close test comes before each read, so a closed window takes effect at the next line, not
  // inside the current one. The added newline means that even an empty script line leaves one
  // character to return.
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    // After the stopping line the script reads as ended, though its source may hold more lines.
    if (ended_) return traits_type::eof();
    if (closed_()) {
      line_ = "window-closed\n";
      ended_ = true;
    } else if (std::getline(in_, line_)) {
      line_ += '\n';
    } else {
      return traits_type::eof();
    }
    // The buffer points into line_, which is why the line is a member and is changed only once it
    // has been read in full.
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::istream& in_;
  std::function<bool()> closed_;
  std::string line_;
  bool ended_ = false;
};

// The key table of the game's data; a missing or broken one is reported and leaves the plain
// keys, which reach the game by name in any case.
desktop::ControlsTable load_controls(World& world) {
  auto* assets = world.find_service<content::Assets>();
  if (!assets) return {};
  try {
    return desktop::ControlsTable::from_json(assets->json("controls.json"));
  } catch (const std::exception& e) {
    world.log().error(std::string("controls: ") + e.what() + "; only plain keys reach the game");
    return {};
  }
}

desktop::DesktopOptions window_options(GameHost& host, bool scripted) {
  desktop::DesktopOptions o;
  o.scripted = scripted;
  o.controls = load_controls(host.world());
  // The window's first size; the player resizes it at will.
  auto side = [&](std::string_view key, int fallback, int least) {
    return int(std::clamp(host.config().number(key, fallback), double(least), 16384.0));
  };
  o.window.size = {side("window.width", 1280, 320), side("window.height", 720, 240)};
  std::filesystem::path pictures = pictures_dir();
  o.screenshot_dir = pictures.empty()
                         ? host.options().data_dir.value_or(default_data_dir()) / "screenshots"
                         : pictures / "Skycar";
  if (scripted) {
    // A script is shown at the pace it is played, whatever the display's refresh rate, or as
    // fast as it draws (benchmarks).
    o.window.vsync = false;
    const bool uncapped = host.config().flag("window.script_uncapped", false);
    o.window.frame_cap = uncapped ? 0 : int(std::lround(1.0 / host.options().dt));
  }
  return o;
}

// Both commands must be added before the script runs: window-closed is the line StopWhenClosed
// hands over, and its error is what stops the script.
void add_window_commands(ScriptRunner& runner, desktop::DesktopFrontEnd& front) {
  runner.add_command("screenshot", [&front](ScriptRunner& r, const ScriptLine& l) {
    std::string file = screenshot_path(l);
    render::Image image = front.capture();
    if (!render::save_png(image, file)) throw ScriptError("cannot write screenshot " + file);
    r.world().log().info("screenshot " + file + " (" + std::to_string(image.width) + "x" +
                         std::to_string(image.height) + ")");
  });
  runner.add_command("window-closed", [](ScriptRunner&, const ScriptLine&) {
    throw ScriptError("the window was closed; the script stops here");
  });
}

int play_in(GameHost& host, desktop::DesktopFrontEnd& front, std::istream& script,
            std::ostream& out) {
  ScriptRunner runner(host, out);
  add_window_commands(runner, front);
  StopWhenClosed guard(script, [&front] { return front.quit_requested(); });
  std::istream guarded(&guard);
  return runner.run(guarded);
}

int play_interactively(GameHost& host, desktop::DesktopFrontEnd& front) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  double dt = 1.0 / 60.0;  // the first frame has no time of its own to measure
  auto play_on = [&] {
    front.process_input();
    host.frame(dt);
    auto now = Clock::now();
    dt = std::chrono::duration<double>(now - last).count();
    last = now;
  };
  while (!front.quit_requested() && !host.app().quit_requested() && !host.quit_signal()) play_on();
  if (host.save_at_exit()) return 0;
  // The player reads why before the window goes.
  const auto until = Clock::now() + std::chrono::seconds(kNoticeSecondsAtExit);
  while (Clock::now() < until) play_on();
  return kNotSavedExit;
}

int run_scripted_window(const Options& options) {
  GameHost host(options, GameHost::Front::Headless);
  std::unique_ptr<desktop::DesktopFrontEnd> front;
  try {
    front = std::make_unique<desktop::DesktopFrontEnd>(host.world(), window_options(host, true));
  } catch (const std::runtime_error& e) {
    std::cerr << "no window (" << e.what() << "); running the script headless\n";
  }
  const int code = with_script(options, [&](std::istream& in) {
    if (front) return play_in(host, *front, in, std::cout);
    ScriptRunner runner(host, std::cout);
    add_headless_screenshot_command(runner);
    return runner.run(in);
  });
  return after_last_save(host, code);
}

int run_player_window(const Options& options) {
  GameHost host(options, GameHost::Front::Window);
  std::unique_ptr<desktop::DesktopFrontEnd> front;
  try {
    front = std::make_unique<desktop::DesktopFrontEnd>(host.world(), window_options(host, false));
  } catch (const std::runtime_error& e) {
    std::cerr << "skycar: cannot open a window: " << e.what()
              << "\nRun on a desktop with a display, or play a script without one: skycar "
                 "--headless --script FILE\n";
    return kNoWindowExit;
  }
  // The game starts only once the window is open, so a failed window leaves without loading a
  // scene or fetching the remote settings.
  host.start();
  return play_interactively(host, *front);
}

#endif

}  // namespace

#ifdef SKYCAR_HAS_DESKTOP

int run_desktop(const Options& options) {
  return options.script.empty() ? run_player_window(options) : run_scripted_window(options);
}

int play_script_in_window(GameHost& host, std::istream& script, std::ostream& out,
                          int msaa_samples) {
  // The options begin as for any scripted window; the frame cap worked out from dt is then
  // replaced by 0.
  desktop::DesktopOptions o = window_options(host, true);
  o.window.msaa_samples = msaa_samples;
  o.window.hidden = true;
  o.window.frame_cap = 0;  // tests run as fast as they draw
  o.audio = false;
  desktop::DesktopFrontEnd front(host.world(), std::move(o));
  return play_in(host, front, script, out);
}

#else

// Only a player's run ends with the no-window exit code; a script still runs and returns its own
// result.
int run_desktop(const Options& options) {
  if (options.script.empty()) {
    std::cerr << "skycar: this build has no window front end; play a script with: skycar "
                 "--headless --script FILE\n";
    return kNoWindowExit;
  }
  std::cerr << "this build has no window front end; running the script headless\n";
  return run_headless(options);
}

int play_script_in_window(GameHost&, std::istream&, std::ostream&, int) {
  throw std::runtime_error("this build has no window front end");
}

#endif

}  // namespace skycar
