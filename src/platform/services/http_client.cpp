#include "platform/services/http_client.hpp"

#include "platform/services/url_parts.hpp"

namespace skycar {

bool is_http_url(std::string_view url) {
  return parse_http_url(url).has_value();
}

std::string refused_url_error(std::string_view url) {
  return "unsupported address (only http and https): " + std::string(url);
}

}  // namespace skycar
