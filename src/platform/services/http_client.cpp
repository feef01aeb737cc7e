/*
 * Holds the address and time-out rules that HTTP clients share.
 */
#include "platform/services/http_client.hpp"

#include <algorithm>
#include <cmath>

#include "platform/services/url_parts.hpp"

namespace skycar {

bool is_http_url(std::string_view url) {
  return parse_http_url(url).has_value();
}

double sane_timeout_seconds(double seconds) {
  // NaN compares false with both bounds, so clamp would pass it through.
  if (std::isnan(seconds)) return HttpRequest{}.timeout_seconds;
  return std::clamp(seconds, 0.1, 600.0);
}

std::string refused_url_error(std::string_view url) {
  return "unsupported address (only http and https): " + std::string(url);
}

}  // namespace skycar
