/*
 * Takes http(s) addresses apart and builds the absolute address for a redirect. parse_http_url()
 * takes the scheme from url_scheme(), cuts off the fragment, and divides the rest at the first '/'
 * or '?' into an authority, which split_authority() reads, and a target. resolve_location() puts
 * such parts together again.
 */
#include "platform/services/url_parts.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace skycar {
namespace {

bool scheme_char(char c, bool first) {
  if (std::isalpha(static_cast<unsigned char>(c))) return true;
  return !first &&
         (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.');
}

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::optional<int> parse_port(std::string_view text) {
  int port = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  // Requiring the whole text to be consumed refuses "80x", where from_chars() alone would give 80.
  if (ec != std::errc{} || end != text.data() + text.size() || port < 1 || port > 65535) {
    return std::nullopt;
  }
  return port;
}

// host[:port] or [v6]:port, without user information.
bool split_authority(std::string_view authority, UrlParts& parts) {
  if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
  std::string_view port_text;
  if (authority.front() == '[') {
    auto close = authority.find(']');
    if (close == std::string_view::npos) return false;
    parts.host = std::string(authority.substr(1, close - 1));
    auto rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return false;
      port_text = rest.substr(1);
    }
  } else {
    auto colon = authority.rfind(':');
    parts.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) port_text = authority.substr(colon + 1);
  }
  if (parts.host.empty()) return false;
  // No port, or a bare colon as in "a.com:", leaves parts.port at 0, and parse_http_url() then
  // fills in the default.
  if (!port_text.empty()) {
    auto port = parse_port(port_text);
    if (!port) return false;
    parts.port = *port;
  }
  return true;
}

}  // namespace

std::string url_scheme(std::string_view url) {
  auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  // The characters before the colon must all fit a scheme, so the path "/a:b" counts as having
  // none.
  for (std::size_t i = 0; i < colon; ++i) {
    if (!scheme_char(url[i], i == 0)) return {};
  }
  return lower(url.substr(0, colon));
}

std::optional<UrlParts> parse_http_url(std::string_view url) {
  UrlParts parts;
  parts.scheme = url_scheme(url);
  if (parts.scheme != "http" && parts.scheme != "https") return std::nullopt;
  if (has_unsafe_characters(url)) return std::nullopt;
  // Lowering the case keeps the length, so the scheme's size also fits the original text.
  auto rest = url.substr(parts.scheme.size() + 1);
  if (rest.substr(0, 2) != "//") return std::nullopt;
  rest.remove_prefix(2);
  rest = rest.substr(0, rest.find('#'));
  auto target_start = rest.find_first_of("/?");
  if (!split_authority(rest.substr(0, target_start), parts)) return std::nullopt;
  if (parts.port == 0) parts.port = parts.scheme == "https" ? 443 : 80;
  parts.target =
      target_start == std::string_view::npos ? "/" : std::string(rest.substr(target_start));
  if (parts.target.front() == '?') parts.target = '/' + parts.target;
  return parts;
}

std::string resolve_location(const UrlParts& base, std::string_view location) {
  if (!url_scheme(location).empty()) return std::string(location);
  // UrlParts holds an IPv6 host without brackets; they must return, or its colons would run into
  // the port's.
  std::string host = base.host.find(':') != std::string::npos ? "[" + base.host + "]" : base.host;
  std::string origin = base.scheme + "://" + host + ":" + std::to_string(base.port);
  if (location.substr(0, 2) == "//") return base.scheme + ":" + std::string(location);
  if (!location.empty() && location.front() == '/') return origin + std::string(location);
  // Relative to the directory of the current path.
  auto path = base.target.substr(0, base.target.find('?'));
  return origin + path.substr(0, path.rfind('/') + 1) + std::string(location);
}

bool has_unsafe_characters(std::string_view url) {
  return std::any_of(url.begin(), url.end(), [](char c) {
    // As a signed char, bytes from 0x80 up would be negative and count as control characters.
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

}  // namespace skycar
