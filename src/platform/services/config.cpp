/*
 * Keeps all settings in one JSON document and layers sources onto it, later ones winning. Files
 * are parsed and checked before they are merged, so a bad file changes nothing. An override is
 * first converted against the value now at its key, then written through `settable_node`. The
 * typed getters share `find`, which walks the dotted path and gives null when any part is missing.
 */
#include "platform/services/config.hpp"

#include <fstream>
#include <sstream>

#include "platform/services/json_depth.hpp"
#include "platform/services/json_record.hpp"

namespace skycar {
namespace {

using nlohmann::json;

// "a.b" gives "a" and "b"; an empty key gives one empty part, and doubled dots give an empty part
// between them. The parts are views into key and must not outlive its text.
std::vector<std::string_view> split_key(std::string_view key) {
  std::vector<std::string_view> parts;
  while (true) {
    auto dot = key.find('.');
    parts.push_back(key.substr(0, dot));
    if (dot == std::string_view::npos) return parts;
    key.remove_prefix(dot + 1);
  }
}

// Merging {"a":{"y":2}} into {"a":{"x":1}} gives {"a":{"x":1,"y":2}}. Arrays are replaced whole,
// and a null in `from` overwrites the value instead of removing it. A member new to `into` starts
// as null, so it takes the incoming value as it is.
void deep_merge(json& into, const json& from) {
  if (!into.is_object() || !from.is_object()) {
    into = from;
    return;
  }
  for (auto& [name, value] : from.items()) deep_merge(into[name], value);
}

std::optional<json> parse_json(std::string_view text) {
  std::string ignored;
  return parse_json_within_depth(text, ignored);
}

// Converts an override's text to the type of the value it replaces.
std::optional<json> typed_value(const json* current, std::string_view text) {
  // A null setting has no type to keep, so it is treated like a new one.
  if (!current || current->is_null()) {
    auto parsed = parse_json(text);
    return parsed ? *parsed : json(std::string(text));
  }
  // Text is taken unparsed, so an override of 5 on a string setting stays the string "5".
  if (current->is_string()) return json(std::string(text));
  auto parsed = parse_json(text);
  if (!parsed) return std::nullopt;
  if (current->is_boolean() && parsed->is_boolean()) return parsed;
  // Whole and fractional numbers may replace each other, so 2 can become 2.5. A number cannot
  // replace a boolean: 1 for true is refused.
  if (current->is_number() && parsed->is_number()) return parsed;
  if (current->is_structured() && parsed->type() == current->type()) return parsed;
  return std::nullopt;
}

// The node at key, created on the way when absent; empty when the path runs through a value
// that is not an object, which an override must not clobber.
json* settable_node(json& document, std::string_view key) {
  // A refused path leaves the document unchanged: once a null has become an object, everything
  // below it is new and cannot block the walk.
  json* node = &document;
  for (auto part : split_key(key)) {
    if (node->is_null()) *node = json::object();
    if (!node->is_object()) return nullptr;
    node = &(*node)[std::string(part)];
  }
  return node;
}

}  // namespace

Config::Config(json document) : document_(std::move(document)) {
  // Keys can only be looked up in an object, so any other document counts as empty.
  if (!document_.is_object()) document_ = json::object();
}

Config Config::load(Log& log, const std::filesystem::path& defaults_file,
                    const std::optional<std::filesystem::path>& user_file,
                    const std::vector<std::string>& overrides) {
  Config config;
  // The order matters: overrides come last because their types are checked against the merged
  // files.
  config.merge_file(defaults_file, log);
  if (user_file) config.merge_file(*user_file, log);
  for (auto& assignment : overrides) config.apply_override(assignment, log);
  return config;
}

std::optional<json> read_json_file(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string problem;
  auto document = parse_json_within_depth(text.str(), problem);
  if (!document) error = file.string() + " is not valid JSON: " + problem;
  return document;
}

bool Config::merge_file(const std::filesystem::path& file, Log& log) {
  std::string error;
  auto document = read_json_file(file, error);
  // Merging a non-object would replace the whole configuration, so it is turned away here.
  if (document && !document->is_object()) error = file.string() + " does not hold a JSON object";
  // The error is set whenever there is no document, so an empty error also means the document can
  // be dereferenced below.
  if (!error.empty()) {
    log.error("Configuration file ignored: " + error);
    return false;
  }
  merge(*document);
  return true;
}

void Config::merge(const json& document) {
  deep_merge(document_, document);
}

bool Config::apply_override(std::string_view assignment, Log& log) {
  // Only the first equals sign splits, so the value may contain more of them.
  auto equals = assignment.find('=');
  auto key = assignment.substr(0, equals);
  bool bad_key = equals == std::string_view::npos || key.empty() || key.front() == '.' ||
                 key.back() == '.' || key.find("..") != std::string_view::npos;
  auto value = bad_key ? std::nullopt : typed_value(find(key), assignment.substr(equals + 1));
  if (!value) {
    log.error("Configuration override ignored: " + std::string(assignment));
    return false;
  }
  auto node = settable_node(document_, key);
  if (!node) {
    log.error("Configuration override ignored: " + std::string(assignment));
    return false;
  }
  *node = std::move(*value);
  return true;
}

// The pointer leads into the document, so do not keep it across a merge or an override. Arrays are
// not indexed: a path that continues past one finds nothing.
const json* Config::find(std::string_view key) const {
  const json* node = &document_;
  for (auto part : split_key(key)) {
    if (!node->is_object()) return nullptr;
    auto it = node->find(part);
    if (it == node->end()) return nullptr;
    node = &*it;
  }
  return node;
}

std::string Config::text(std::string_view key, std::string_view fallback) const {
  auto value = find(key);
  return value && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

int Config::integer(std::string_view key, int fallback) const {
  return json_int_or(find(key), fallback);
}

double Config::number(std::string_view key, double fallback) const {
  return json_number_or(find(key), fallback);
}

bool Config::flag(std::string_view key, bool fallback) const {
  auto value = find(key);
  return value && value->is_boolean() ? value->get<bool>() : fallback;
}

}  // namespace skycar
