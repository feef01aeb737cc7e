/*
 * Registers the script commands that write, check and clear the saved settings and switch the
 * game's network status. They act directly on the host's SettingsStore and FixedNetworkStatus. For
 * a check, stored_value turns the typed entry into a Value, which value_matches then compares with
 * the script's text.
 */
#include <climits>
#include <cmath>

#include "app/game_host.hpp"
#include "app/script_runner.hpp"
#include "platform/services/network_status.hpp"
#include "platform/services/settings_store.hpp"

namespace skycar {

namespace {

// The store is typed; find the type a key was written with.
Value stored_value(const SettingsStore& s, const std::string& key) {
  if (!s.has_key(key)) return {};
  // The fallback INT_MIN marks a key that holds no int. A stored INT_MIN looks the same, so a
  // second read with fallback 0 tells them apart: it gives INT_MIN only when that number is really
  // stored.
  if (int i = s.get_int(key, INT_MIN); i != INT_MIN || s.get_int(key, 0) == INT_MIN) return i;
  if (float f = s.get_float(key, NAN); !std::isnan(f)) return f;
  return s.get_string(key, "");
}

void set_store(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() < 3) throw ScriptError("usage: set-store KEY int|float|text VALUE");
  SettingsStore& s = r.host().store();
  const std::string& key = l.words[0];
  const std::string& type = l.words[1];
  // Taken from the raw text instead of `words`, so blanks inside a text value are kept.
  std::string value = l.text_after(2);
  if (type == "int") {
    s.set_int(key, value_to_int(parse_value(value)));
  } else if (type == "float") {
    s.set_float(key, value_to_float(parse_value(value)));
  } else if (type == "text") {
    s.set_string(key, value);
  } else {
    throw ScriptError("store type must be int, float or text, got '" + type + "'");
  }
}

void expect_store(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() < 1) throw ScriptError("usage: expect-store KEY VALUE");
  const std::string& key = l.words[0];
  std::string want = l.text_after(1);
  Value seen = stored_value(r.host().store(), key);
  bool absent = std::holds_alternative<std::monostate>(seen);
  // An absent key passes only when no value was given, so "expect-store coins" is how a script
  // expects coins to be missing.
  if (absent ? !want.empty() : !value_matches(seen, want))
    throw ScriptFailure("store " + key + " " + want + ", saw " +
                        (absent ? "no such key" : to_text(seen)));
}

void clear_store(ScriptRunner& r, const ScriptLine&) {
  r.host().store().delete_all();
}

void network(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() != 1 || (l.words[0] != "online" && l.words[0] != "offline"))
    throw ScriptError("usage: network online|offline");
  r.host().network().set_online(l.words[0] == "online");
}

}  // namespace

void add_store_commands(ScriptRunner& r) {
  r.add_command("set-store", set_store);
  r.add_command("expect-store", expect_store);
  r.add_command("clear-store", clear_store);
  r.add_command("network", network);
}

}  // namespace skycar
