/*
 * Registers the script commands that steer and check the game's network: canned HTTP answers, ping
 * times, remote setting overrides and the last address opened. The handlers check their words,
 * throw ScriptError for bad input or a service of the wrong kind, and otherwise change or read a
 * service found through the runner's world. ScriptRunner::execute calls them from its command
 * table and turns those errors into exit codes.
 */
#include <charconv>
#include <fstream>
#include <sstream>

#include "app/script_runner.hpp"
#include "app/scripted_http_client.hpp"
#include "platform/core/world.hpp"
#include "platform/services/ping_scripted.hpp"
#include "platform/services/remote_settings.hpp"
#include "platform/services/url_opener.hpp"

namespace skycar {

namespace {

// The in-memory stand-ins are what a script can steer; an --online run has the real ones.
template <class Scripted, class Service>
Scripted& scripted(ScriptRunner& r, const char* command) {
  auto* service = dynamic_cast<Scripted*>(&r.world().service<Service>());
  if (!service)
    throw ScriptError(std::string(command) +
                      " needs the in-memory network of a run without --online");
  return *service;
}

// Takes the text only if the whole of it is a decimal int: "250" gives 250, while "250ms", "+5",
// an empty text and a number too large for int give nullopt.
std::optional<int> parse_int(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string read_body(ScriptRunner& r, const std::string& name) {
  if (name == "-") return {};
  auto file = r.script_folder() / name;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ScriptError("cannot read " + file.string());
  std::ostringstream bytes;
  // An empty file inserts nothing and sets failbit on `bytes` only, so the result is still an
  // empty body.
  bytes << in.rdbuf();
  return bytes.str();
}

void http(ScriptRunner& r, const ScriptLine& l) {
  const char* usage = "http URL STATUS FILE|- or http URL hang";
  auto& client = scripted<ScriptedHttpClient, HttpClient>(r, "http");
  if (l.words.size() == 2 && l.words[1] == "hang") {
    client.hang(l.words[0]);
    return;
  }
  if (l.words.size() != 3) throw ScriptError(std::string("usage: ") + usage);
  auto status = parse_int(l.words[1]);
  if (!status || *status < 0 || *status > 999)
    throw ScriptError("http: STATUS is 0 (no connection) or an HTTP status, got '" + l.words[1] +
                      "'");
  // read_body runs before route is entered, so an unreadable file leaves the earlier answer for
  // the address in place. It also runs for status 0, which still needs the third word.
  client.route(l.words[0], *status, read_body(r, l.words[2]));
}

void remote(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() != 2) throw ScriptError("usage: remote KEY VALUE (an integer, true or false)");
  const std::string& text = l.words[1];
  nlohmann::json value;
  // The JSON type follows the spelling: "true" becomes a boolean, "1" the number 1.
  if (text == "true" || text == "false") {
    value = text == "true";
  } else if (auto number = parse_int(text)) {
    value = *number;
  } else {
    throw ScriptError("remote: VALUE is an integer, true or false, got '" + text + "'");
  }
  r.world().service<RemoteSettings>().set_override(l.words[0], value);
}

void ping(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() != 1) throw ScriptError("usage: ping MS|timeout");
  auto& pinger = scripted<ScriptedPing, Ping>(r, "ping");
  if (l.words[0] == "timeout") {
    pinger.set_default(std::nullopt);
    return;
  }
  auto ms = parse_int(l.words[0]);
  if (!ms || *ms < 0) throw ScriptError("ping: MS is a whole number of milliseconds or timeout");
  pinger.set_default(*ms);
}

void expect_opened(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() != 1) throw ScriptError("usage: expect-opened URL|none");
  auto* opener = dynamic_cast<RecordingUrlOpener*>(&r.world().service<UrlOpener>());
  if (!opener) throw ScriptError("expect-opened needs the recording opener of a scripted run");
  std::string last = opener->opened().empty() ? "none" : opener->opened().back();
  // Only the latest address is compared, and exactly; "none" matches while nothing has been
  // opened. execute prints "expected" in front of the failure text.
  if (last != l.words[0])
    throw ScriptFailure("last opened address " + l.words[0] + ", saw " + last);
}

}  // namespace

void add_network_commands(ScriptRunner& r) {
  r.add_command("http", http);
  r.add_command("remote", remote);
  r.add_command("ping", ping);
  r.add_command("expect-opened", expect_opened);
}

}  // namespace skycar
