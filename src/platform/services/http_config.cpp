#include "platform/services/http_config.hpp"

#include <algorithm>

namespace skycar {
namespace {

// No download the game makes comes near this; larger settings are taken as this.
constexpr double kMaxBodyCap = 256.0 * 1024 * 1024;

}  // namespace

HttpRequest configured_request(const Config& config, std::string url) {
  HttpRequest request;
  request.url = std::move(url);
  request.timeout_seconds =
      sane_timeout_seconds(config.number("http.timeout_seconds", request.timeout_seconds));
  auto max_bytes = config.number("http.max_bytes", static_cast<double>(request.max_bytes));
  if (max_bytes >= 1)
    request.max_bytes = static_cast<std::size_t>(std::min(max_bytes, kMaxBodyCap));
  return request;
}

}  // namespace skycar
