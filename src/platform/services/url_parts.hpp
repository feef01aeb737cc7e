#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skycar {

// The pieces of an absolute http(s) address that a client needs to connect.
struct UrlParts {
  std::string scheme;  // lower case
  std::string host;    // without brackets for IPv6 literals
  int port = 0;
  std::string target;  // path and query, at least "/"
};

// The scheme of an address in lower case, or empty when it has none.
std::string url_scheme(std::string_view url);

// Splits an http or https address; empty for anything else or a malformed address.
std::optional<UrlParts> parse_http_url(std::string_view url);

// The absolute address a redirect's Location header points to.
std::string resolve_location(const UrlParts& base, std::string_view location);

// True when the address holds spaces or control characters, which no valid address has.
bool has_unsafe_characters(std::string_view url);

}  // namespace skycar
