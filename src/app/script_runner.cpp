/*
 * Plays a text script against a running game. run() reads the lines and hands each command to
 * execute(), which looks it up in the table the constructor filled. Handlers call back into the
 * runner for frames, names and arguments, and report trouble by throwing; execute() turns the
 * exception types it knows into an output line and an exit code, and the first non-zero code ends
 * the script. Frames are stepped through step_frame(), which also notices a quit signal.
 */
#include "app/script_runner.hpp"

#include <csignal>
#include <istream>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/game_host.hpp"
#include "content/assets.hpp"
#include "platform/core/world.hpp"

namespace skycar {

namespace {

// The carriage return is in the set so that scripts with Windows line endings parse the same.
std::string trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Commands that set up the world the game meets: those at the head of a script run before the
// first scene opens.
bool is_setup_command(const std::string& command) {
  static const char* const kSetup[] = {"http", "remote", "ping", "network", "ad"};
  for (const char* name : kSetup)
    if (command == name) return true;
  return false;
}

}  // namespace

// For "record-sound stop my file.wav" the command is "record-sound", the rest is "stop my
// file.wav" and the words are "stop", "my" and "file.wav".
ScriptLine parse_script_line(int number, const std::string& raw) {
  ScriptLine line;
  line.number = number;
  std::string text = trim(raw);
  auto space = text.find_first_of(" \t");
  line.command = text.substr(0, space);
  line.rest = space == std::string::npos ? "" : trim(text.substr(space));
  std::istringstream words(line.rest);
  for (std::string w; words >> w;) line.words.push_back(w);
  return line;
}

// Each round skips the blanks and then one word. With the rest "stop my file.wav", n = 1 gives "my
// file.wav", so a file name may hold blanks; when nothing follows the n words the result is empty.
std::string ScriptLine::text_after(std::size_t n) const {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < n; ++i) {
    pos = rest.find_first_not_of(" \t", pos);
    pos = pos == std::string::npos ? pos : rest.find_first_of(" \t", pos);
    if (pos == std::string::npos) return {};
  }
  pos = rest.find_first_not_of(" \t", pos);
  return pos == std::string::npos ? "" : rest.substr(pos);
}

void ScriptLine::need_words(std::size_t n, const char* usage) const {
  if (words.size() < n) throw ScriptError(std::string("usage: ") + usage);
}

ScriptRunner::ScriptRunner(GameHost& host, std::ostream& out)
    : host_(host), out_(out), log_(std::make_shared<ScriptLog>()) {
  // The log shares ownership of the sink; the destructor takes it out again, so the host must
  // outlive the runner.
  host_.world().log().add_sink(log_);
  add_world_commands(*this);
  add_store_commands(*this);
  add_ui_commands(*this);
  add_combat_commands(*this);
  add_ad_commands(*this);
  add_ad_check_commands(*this);
  add_network_commands(*this);
  add_sound_commands(*this);
}

ScriptRunner::~ScriptRunner() {
  host_.world().log().remove_sink(log_);
}

World& ScriptRunner::world() {
  return host_.world();
}

std::filesystem::path ScriptRunner::script_folder() const {
  const std::string& script = host_.options().script;
  if (script.empty() || script == "-") return ".";
  auto folder = std::filesystem::path(script).parent_path();
  // A bare name such as "a.txt" has an empty parent path, which stands for the current folder.
  return folder.empty() ? "." : folder;
}

ScriptStopped::ScriptStopped(int signal)
    : std::runtime_error(std::string("stopped by ") + (signal == SIGINT ? "SIGINT" : "SIGTERM")),
      signal(signal) {}

void ScriptRunner::step_frame() {
  // Asked before each frame, so a long wait ends at a frame boundary; the exception unwinds
  // through the command's handler to execute().
  if (int signal = host_.quit_signal()) throw ScriptStopped(signal);
  double dt = host_.options().dt;
  host_.frame(dt);
  if (!host_.options().online) return;
  auto now = std::chrono::steady_clock::now();
  // More than a second behind, the schedule restarts from now instead of rushing through the
  // missed frames. A smaller delay is caught up, since sleeping until a past moment returns at
  // once.
  if (frame_due_ < now - std::chrono::seconds(1)) frame_due_ = now;  // first frame, or a stall
  frame_due_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(dt));
  std::this_thread::sleep_until(frame_due_);
}

void ScriptRunner::run_frames(int frames) {
  for (int i = 0; i < frames; ++i) step_frame();
}

void ScriptRunner::run_seconds(double seconds) {
  // The epsilon absorbs rounding in the summed frame times: a clock a hair short of the target
  // would otherwise cost one extra frame.
  double target = world().time().unscaled_time() + seconds;
  while (world().time().unscaled_time() + Time::kClockEpsilon < target) step_frame();
}

ScriptRunner::Target ScriptRunner::resolve(const std::string& dotted) {
  // The split is at the first dot, so "A.b.c" asks class "A" for the member "b.c".
  auto dot = dotted.find('.');
  if (dot == std::string::npos) throw ScriptError("expected CLASS.MEMBER, got '" + dotted + "'");
  std::string cls = dotted.substr(0, dot), name = dotted.substr(dot + 1);
  Target t;
  t.info = world().classes().find(cls);
  if (!t.info) throw ScriptError("unknown class '" + cls + "'");
  t.member = t.info->find(name);
  if (!t.member) throw ScriptError(cls + " has no member '" + name + "'");
  if (!t.member->is_static) {
    t.component = t.info->find_first ? t.info->find_first(world()) : nullptr;
    // A failure rather than an error: the name is valid but no component is alive, so the script
    // ends with 1, not 2. Static members skip this and leave the component null.
    if (!t.component) throw ScriptFailure("a live " + cls + ", saw none");
  }
  return t;
}

int ScriptRunner::run(std::istream& in) {
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines count too, so reported numbers match the script file.
    ++number;
    std::string text = trim(raw);
    if (text.empty() || text[0] == '#') continue;
    // The flush puts the command on the output before it runs, so a hang or crash shows where it
    // happened.
    out_ << text << std::endl;
    ScriptLine line = parse_script_line(number, text);
    if (!is_setup_command(line.command)) host_.start();
    // Commands that step no frame never ask about signals, hence this check between commands.
    if (int signal = host_.quit_signal()) return stopped(line, ScriptStopped(signal));
    if (int code = execute(line); code != 0) return code;
  }
  // Opens the first scene even for a script that is empty or holds only setup commands.
  host_.start();
  out_ << "script ok" << std::endl;
  return 0;
}

int ScriptRunner::execute(const ScriptLine& line) {
  auto it = commands_.find(line.command);
  try {
    if (it == commands_.end()) throw ScriptError("unknown command '" + line.command + "'");
    it->second(*this, line);
  } catch (const ScriptFailure& f) {
    // The word "expected" is added here, so a ScriptFailure's message starts with what was wanted,
    // as in "silence, saw ...".
    out_ << "FAIL line " << line.number << ": expected " << f.what() << std::endl;
    return 1;
  } catch (const ScriptError& e) {
    out_ << "ERROR line " << line.number << ": " << e.what() << std::endl;
    return 2;
  } catch (const ValueError& e) {
    out_ << "ERROR line " << line.number << ": " << e.what() << std::endl;
    return 2;
  } catch (const content::AssetError& e) {
    out_ << "ERROR line " << line.number << ": game data: " << e.what() << std::endl;
    return 2;
  } catch (const ScriptStopped& s) {
    return stopped(line, s);
  }
  return 0;
}

int ScriptRunner::stopped(const ScriptLine& line, const ScriptStopped& s) {
  out_ << "STOPPED line " << line.number << ": " << s.what() << std::endl;
  // SIGINT (2) gives 130 and SIGTERM (15) gives 143, as shells report them.
  return 128 + s.signal;
}

double number_arg(const std::string& word) {
  Value v = parse_value(word);
  if (!std::holds_alternative<int>(v) && !std::holds_alternative<float>(v))
    throw ScriptError("expected a number, got '" + word + "'");
  return value_to_float(v);
}

double seconds_arg(const std::string& word) {
  const double seconds = number_arg(word);
  // The negated range also refuses NaN, which would fail both comparisons.
  if (!(seconds >= 0.0 && seconds <= kMaxCommandSeconds))
    throw ScriptError("expected a duration from 0 to " +
                      std::to_string(static_cast<int>(kMaxCommandSeconds)) + " seconds, got '" +
                      word + "'");
  return seconds;
}

// Expected "2.5" accepts 2.5004 but not 2.502. An enumeration is compared by number when the
// expected text is one; otherwise the value's text must be equal, character for character.
bool value_matches(const Value& actual, const std::string& expected) {
  Value want = parse_value(expected);
  bool want_number = std::holds_alternative<int>(want) || std::holds_alternative<float>(want);
  if (want_number && (std::holds_alternative<float>(actual) || std::holds_alternative<int>(actual)))
    return std::abs(value_to_float(actual) - value_to_float(want)) <= 0.001f;
  if (want_number && std::holds_alternative<EnumValue>(actual))
    return std::get<EnumValue>(actual).value == value_to_int(want);
  return to_text(actual) == expected;
}

}  // namespace skycar
