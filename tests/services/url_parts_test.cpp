/*
 * Pins how a web address is split into scheme, host, port and request target, and how a redirect's
 * location becomes a full address again. The two meet in the last test, where the parts from
 * parse_http_url serve as the base for resolve_location.
 */
#include <gtest/gtest.h>

#include "platform/services/url_parts.hpp"

namespace skycar {
namespace {

struct ParseCase {
  const char* url;
  const char* scheme;
  const char* host;
  int port;
  const char* target;
};

TEST(UrlParts, SplitsWebAddresses) {
  // The port follows from the scheme when absent, and a missing path becomes a slash, so ?q=2
  // gives /?q=2. The fragment and the IPv6 brackets are dropped, and the scheme is lowercased
  // while the host keeps its case.
  const ParseCase cases[] = {
      {"http://example.com", "http", "example.com", 80, "/"},
      {"https://example.com:8443/a/b?x=1#top", "https", "example.com", 8443, "/a/b?x=1"},
      {"HTTPS://Example.com?q=2", "https", "Example.com", 443, "/?q=2"},
      {"http://[::1]:8080/x", "http", "::1", 8080, "/x"},
      {"http://127.0.0.1:1/", "http", "127.0.0.1", 1, "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto parts = parse_http_url(c.url);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->scheme, c.scheme);
    EXPECT_EQ(parts->host, c.host);
    EXPECT_EQ(parts->port, c.port);
    EXPECT_EQ(parts->target, c.target);
  }
}

TEST(UrlParts, RejectsAnythingButWellFormedWebAddresses) {
  for (const char* url :
       {"", "ftp://example.com/", "file:///etc/passwd", "javascript:alert(1)",
        "market://details?id=a.b", "http:/example.com", "http://", "http://user@example.com/",
        "http://example.com:0/", "http://example.com:99999/", "http://example.com:8x/",
        "http://example.com/a b", "http://example.com/\n", "http://[::1/"}) {
    EXPECT_FALSE(parse_http_url(url)) << url;
  }
}

TEST(UrlParts, ResolvesRedirectLocations) {
  auto base = *parse_http_url("http://127.0.0.1:8080/dir/page?x=1");
  EXPECT_EQ(resolve_location(base, "https://other.example/y"), "https://other.example/y");
  EXPECT_EQ(resolve_location(base, "/top"), "http://127.0.0.1:8080/top");
  EXPECT_EQ(resolve_location(base, "//other.example/z"), "http://other.example/z");
  // A relative name replaces what follows the last slash, so /dir/page becomes /dir/next, without
  // the base's query.
  EXPECT_EQ(resolve_location(base, "next"), "http://127.0.0.1:8080/dir/next");
}

}  // namespace
}  // namespace skycar
