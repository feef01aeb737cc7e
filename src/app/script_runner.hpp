#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/script_log.hpp"
#include "platform/core/reflect.hpp"

namespace skycar {

class GameHost;
class World;

// One command line of a script.
struct ScriptLine {
  int number = 0;
  std::string command;
  std::string rest;                // everything after the command, trimmed
  std::vector<std::string> words;  // `rest` split on blanks

  // The text of `rest` after its first `n` words, blanks inside kept.
  std::string text_after(std::size_t n) const;
  // Throws a usage error when fewer than `n` words follow the command.
  void need_words(std::size_t n, const char* usage) const;
};

// Splits one line of a script into its command and what follows.
ScriptLine parse_script_line(int number, const std::string& raw);

// An expectation that did not hold: exit code 1.
struct ScriptFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A malformed command or an unknown name: exit code 2.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// SIGTERM or SIGINT asked the game to end: the script stops, exit code 128 + the signal.
struct ScriptStopped : std::runtime_error {
  explicit ScriptStopped(int signal);
  int signal;
};

// Plays a script of console commands against a running game, one command a line.
class ScriptRunner {
 public:
  using Command = std::function<void(ScriptRunner&, const ScriptLine&)>;

  ScriptRunner(GameHost& host, std::ostream& out);
  ~ScriptRunner();

  // 0 when the script ran to its end, 1 on the first failed expectation, 2 on a bad command,
  // 128 + the signal when SIGTERM or SIGINT stopped it.
  int run(std::istream& in);
  void add_command(std::string name, Command command) { commands_[std::move(name)] = command; }

  // For command handlers.
  GameHost& host() { return host_; }
  World& world();
  void run_frames(int frames);
  void run_seconds(double seconds);
  ScriptLog& log() { return *log_; }
  // Where the script's files are: the folder of the script file, else the current one.
  std::filesystem::path script_folder() const;

  // "CLASS.MEMBER": the class's table entry and, for instance members, the first live
  // component of the class. Throws ScriptError for unknown names.
  struct Target {
    const ClassInfo* info = nullptr;
    const Member* member = nullptr;
    Component* component = nullptr;
  };
  Target resolve(const std::string& dotted);

 private:
  int execute(const ScriptLine& line);
  int stopped(const ScriptLine& line, const ScriptStopped& s);
  // One frame; online, it also lasts its frame time on the wall clock, so that downloads and
  // pings, which take real time, meet the game's clock as on a device.
  void step_frame();

  GameHost& host_;
  std::ostream& out_;
  std::shared_ptr<ScriptLog> log_;
  std::map<std::string, Command> commands_;
  std::chrono::steady_clock::time_point frame_due_{};
};

// Text matching of the runner: numbers within 0.001, enumerations by name or number.
bool value_matches(const Value& actual, const std::string& expected);
// A command's number argument; throws ScriptError naming the word when it is none.
double number_arg(const std::string& word);
// The longest span of game time one command may play.
inline constexpr double kMaxCommandSeconds = 3600.0;
// A command's duration: a number of seconds from 0 to kMaxCommandSeconds; ScriptError otherwise.
double seconds_arg(const std::string& word);

void add_world_commands(ScriptRunner& runner);
void add_store_commands(ScriptRunner& runner);
void add_ui_commands(ScriptRunner& runner);
void add_combat_commands(ScriptRunner& runner);
void add_ad_commands(ScriptRunner& runner);
void add_ad_check_commands(ScriptRunner& runner);
void add_network_commands(ScriptRunner& runner);
void add_sound_commands(ScriptRunner& runner);

}  // namespace skycar
