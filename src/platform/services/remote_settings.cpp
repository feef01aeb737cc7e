/*
 * Downloads a settings document and answers typed lookups from it. fetch() sends the request with
 * read_settings as its prepare step, which parses the body and keeps the flat values. Nothing is
 * pushed back: the first lookup or state query after the call is done runs settle(), which passes
 * the response to accept() to be stored or logged as a failure. Lookups go through find(), which
 * tries overrides before the document.
 */
#include "platform/services/remote_settings.hpp"

#include <algorithm>

#include "platform/services/json_download.hpp"

namespace skycar {

using nlohmann::json;

namespace {

struct ArrivedSettings {
  std::optional<json> document;
  std::string problem;
};

// On the download's worker: the parse, and dropping what no setting can be (nested arrays and
// objects), so a large document costs the frame nothing and is not kept.
void read_settings(HttpResponse& response) {
  if (!response.ok()) return;
  ArrivedSettings arrived;
  auto document = parse_json_within_depth(response.body, arrived.problem);
  if (document && document->is_object()) {
    json settings = json::object();
    // {"a": 1, "b": [2]} keeps only a. A null counts as primitive and is kept, but the typed
    // getters answer their fallback for it.
    for (auto& [key, value] : document->items())
      if (value.is_primitive()) settings[key] = std::move(value);
    arrived.document = std::move(settings);
  }
  // Handed over even without a document, so that accept() can log the parse problem.
  response.prepared = std::move(arrived);
}

}  // namespace

RemoteSettings::RemoteSettings(HttpClient& http, Log& log, HttpRequest request)
    : http_(http), log_(log), request_(std::move(request)) {}

void RemoteSettings::fetch() {
  if (call_ || ready_) return;
  if (request_.url.empty()) {
    log_.warning("Remote settings: no address configured, using defaults");
    // Ready but not loaded: callers waiting on ready() go on with their fallbacks.
    ready_ = true;
    return;
  }
  HttpRequest request = request_;
  request.max_bytes = std::min(request.max_bytes, kMaxJsonDocumentBytes);
  request.prepare = read_settings;
  call_ = http_.get(request);
}

bool RemoteSettings::ready() const {
  settle();
  return ready_;
}

bool RemoteSettings::loaded() const {
  settle();
  return loaded_;
}

void RemoteSettings::settle() const {
  if (ready_ || !call_ || !call_->done()) return;
  // Set before the outcome is known, so a failed download also counts as finished and the response
  // is taken only once.
  ready_ = true;
  accept(call_->take_response());
}

void RemoteSettings::accept(HttpResponse response) const {
  if (!response.ok()) {
    auto reason =
        response.error.empty() ? "status " + std::to_string(response.status) : response.error;
    log_.error("Remote settings download failed: " + reason);
    return;
  }
  // The pointer form of any_cast gives null instead of throwing when nothing was prepared.
  auto* arrived = std::any_cast<ArrivedSettings>(&response.prepared);
  if (!arrived || !arrived->document) {
    const std::string problem = arrived ? arrived->problem : "";
    log_.error("Remote settings ignored: the response is not a JSON object" +
               (problem.empty() ? std::string() : " (" + problem + ")"));
    return;
  }
  document_ = std::move(*arrived->document);
  loaded_ = true;
}

void RemoteSettings::set_for_test(json document) {
  document_ = document.is_object() ? std::move(document) : json::object();
  // Dropping the call keeps a download still in flight from replacing this document later.
  call_.reset();
  ready_ = true;
  loaded_ = true;
}

void RemoteSettings::set_override(const std::string& key, json value) {
  overrides_[key] = std::move(value);
}

const json* RemoteSettings::find(std::string_view key) const {
  settle();
  // An override of null still hides the downloaded value, so getters then answer their fallback.
  if (auto it = overrides_.find(key); it != overrides_.end()) return &*it;
  auto it = document_.find(key);
  return it == document_.end() ? nullptr : &*it;
}

int RemoteSettings::integer(std::string_view key, int fallback) const {
  return json_int_or(find(key), fallback);
}

double RemoteSettings::number(std::string_view key, double fallback) const {
  return json_number_or(find(key), fallback);
}

// Settings services commonly send switches as 0/1 as well as true/false.
bool RemoteSettings::flag(std::string_view key, bool fallback) const {
  auto value = find(key);
  if (value && value->is_boolean()) return value->get<bool>();
  // Any nonzero integer is on, so 2 and -1 are true; 1.0 is not an integer here and gives the
  // fallback.
  if (value && value->is_number_integer()) return value->get<long long>() != 0;
  return fallback;
}

std::string RemoteSettings::text(std::string_view key, std::string_view fallback) const {
  auto value = find(key);
  return value && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

}  // namespace skycar
