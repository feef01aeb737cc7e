#include "platform/services/http_config.hpp"

namespace skycar {

HttpRequest configured_request(const Config& config, std::string url) {
  HttpRequest request;
  request.url = std::move(url);
  request.timeout_seconds = config.number("http.timeout_seconds", request.timeout_seconds);
  auto max_bytes = config.number("http.max_bytes", static_cast<double>(request.max_bytes));
  if (max_bytes > 0) request.max_bytes = static_cast<std::size_t>(max_bytes);
  return request;
}

}  // namespace skycar
