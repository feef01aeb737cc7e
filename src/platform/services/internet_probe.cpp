/*
 * Turns one blocking GET into a yes or no; a request error is logged, while a status outside the
 * range just returns false.
 */
#include "platform/services/internet_probe.hpp"

namespace skycar {

bool probe_internet(HttpClient& http, const std::string& url, double timeout_seconds, Log& log) {
  HttpRequest request;
  request.url = url;
  request.timeout_seconds = timeout_seconds;
  auto response = http.get_blocking(request);
  if (!response.error.empty()) {
    log.error("Internet probe failed: " + response.error);
    return false;
  }
  return response.status >= 200 && response.status <= 298;
}

}  // namespace skycar
