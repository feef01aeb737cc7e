/*
 * Decides which addresses may be opened, and provides an opener that applies this check and then
 * only logs and records the address.
 */
#include "platform/services/url_opener.hpp"

#include "platform/services/url_parts.hpp"

namespace skycar {

bool is_openable_url(std::string_view url) {
  if (has_unsafe_characters(url)) return false;
  auto scheme = url_scheme(url);
  // The scheme and its colon alone are not enough: "market:" has 7 characters and is refused.
  if (scheme == "market") return url.size() > scheme.size() + 1;
  return parse_http_url(url).has_value();
}

void log_refused_url(Log& log, std::string_view url) {
  log.warning("Refused to open URL: " + std::string(url));
}

bool RecordingUrlOpener::open(std::string_view url) {
  if (!is_openable_url(url)) {
    log_refused_url(log_, url);
    return false;
  }
  log_.info("Open URL: " + std::string(url));
  opened_.emplace_back(url);
  return true;
}

}  // namespace skycar
