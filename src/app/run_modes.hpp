#pragma once

#include <iosfwd>

#include "app/options.hpp"

namespace skycar {

class GameHost;
class ScriptRunner;

// What `skycar` returns when it was asked for a window and none could be opened.
inline constexpr int kNoWindowExit = 3;
// What `skycar` returns when another copy of the game runs on the same data folder.
inline constexpr int kAlreadyRunningExit = 4;
// What `skycar` returns when its last save failed: the progress since the last good save is
// lost, and the log says why.
inline constexpr int kNotSavedExit = 5;

// The exit code of a run that played to `code`, after the last save.
int after_last_save(GameHost& host, int code);

// Plays the options' script without a window at the fixed frame time.
int run_headless(const Options& options);

// The game in a window. With a script, the script plays in the window (headless services, the
// fixed frame time, one frame drawn per frame stepped); without one, a person plays. When no
// window can be opened a script still runs headless; a player gets a message and
// kNoWindowExit.
int run_desktop(const Options& options);

// `screenshot FILE.png` for runs without a window: it says no picture can be taken and goes
// on, so one script serves both kinds of run.
void add_headless_screenshot_command(ScriptRunner& runner);

// Plays a script in a hidden, silent window opened on the host's world, drawing as fast as it
// can (tests and tools); `msaa_samples` 0 keeps colours exact. Throws std::runtime_error when
// no window can be opened, and always in builds without the desktop front end.
int play_script_in_window(GameHost& host, std::istream& script, std::ostream& out,
                          int msaa_samples = 4);

}  // namespace skycar
