/*
 * Builds and starts the GET requests of the promotion components and words their results for the
 * log. A download passes through request_for, which applies the configuration, and then start,
 * which hands it to the HttpClient service; a picture gets its decoding step in between.
 */
#include "promo/promo_net.hpp"

#include "platform/core/world.hpp"
#include "platform/services/config.hpp"
#include "platform/services/http_config.hpp"
#include "platform/services/network_status.hpp"
#include "platform/ui/picture_download.hpp"

namespace skycar::promo {

namespace {
constexpr std::size_t kLoggedBodyChars = 1024;
}

bool reachable(const World& world) {
  const NetworkStatus* status = world.find_service<NetworkStatus>();
  // A missing status service counts as no network.
  return status && status->reachable();
}

HttpRequest request_for(const World& world, std::string url) {
  HttpRequest request;
  if (const Config* config = world.find_service<Config>()) {
    request = configured_request(*config, std::move(url));
  } else {
    // Without a Config service the request keeps the defaults of HttpRequest.
    request.url = std::move(url);
  }
  return request;
}

std::shared_ptr<HttpCall> start(World& world, const HttpRequest& request) {
  return world.service<HttpClient>().get(request);
}

std::shared_ptr<HttpCall> download(World& world, std::string url) {
  return start(world, request_for(world, std::move(url)));
}

std::shared_ptr<HttpCall> download_picture(World& world, std::string url) {
  HttpRequest request = request_for(world, std::move(url));
  // Has to come before start, which hands the request over.
  ui::decode_on_arrival(request);
  return start(world, request);
}

std::string failure_text(const HttpResponse& response) {
  // The error text wins; without one the status is reported, as in "HTTP status 404".
  if (!response.error.empty()) return response.error;
  return "HTTP status " + std::to_string(response.status);
}

std::string log_excerpt(std::string_view body) {
  if (body.size() <= kLoggedBodyChars) return std::string(body);
  // A body of 3000 bytes becomes its first 1024 followed by "... (3000 bytes)".
  return std::string(body.substr(0, kLoggedBodyChars)) + "... (" + std::to_string(body.size()) +
         " bytes)";
}

}  // namespace skycar::promo
