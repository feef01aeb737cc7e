#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/services/http_client.hpp"
#include "platform/services/json_download.hpp"

namespace skycar {

class World;

// What the promotion components share about the network.
namespace promo {

// Whether the device reports any network at all (no request is made).
bool reachable(const World& world);

// A GET with the configured time-out and size cap.
HttpRequest request_for(const World& world, std::string url);
std::shared_ptr<HttpCall> start(World& world, const HttpRequest& request);

// Starts a GET with the configured time-out and size cap.
std::shared_ptr<HttpCall> download(World& world, std::string url);

// The same for a JSON record, read on the download's worker (take_arrived_record).
template <class Record>
std::shared_ptr<HttpCall> download_record(World& world, std::string url) {
  HttpRequest request = request_for(world, std::move(url));
  read_record_on_arrival<Record>(request);
  return start(world, request);
}

// The same for a picture, decoded on the download's worker (ui::take_decoded_picture).
std::shared_ptr<HttpCall> download_picture(World& world, std::string url);

// Why a finished call brought nothing usable, for the log.
std::string failure_text(const HttpResponse& response);

// A downloaded body as quoted in a log line: long bodies are cut, so a large or hostile
// download cannot flood the log.
std::string log_excerpt(std::string_view body);

}  // namespace promo
}  // namespace skycar
