// Addresses from downloads and data: the parser, redirect resolution and what may be opened.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/services/http_client.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/services/url_parts.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  // The first line is the address, the rest a redirect's Location.
  auto newline = input.find('\n');
  auto url = input.substr(0, newline);
  auto location =
      newline == std::string_view::npos ? std::string_view{} : input.substr(newline + 1);

  skycar::is_openable_url(input);
  skycar::is_http_url(url);
  skycar::url_scheme(url);
  if (auto parts = skycar::parse_http_url(url)) {
    if (parts->host.empty() || parts->port < 1 || parts->port > 65535 || parts->target.empty()) {
      __builtin_trap();
    }
    auto next = skycar::resolve_location(*parts, location);
    skycar::parse_http_url(next);
  }
  return 0;
}
