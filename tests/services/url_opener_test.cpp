/*
 * Checks which addresses a URL opener lets through and how a store link becomes a web page. The
 * recording opener runs over one table whose rows pin three results together: the return value,
 * the log line and the entry in the opened list. The desktop opener is tested through
 * browser_address alone, without calling open.
 */
#include <gtest/gtest.h>

#include "platform/services/url_opener.hpp"
#include "platform/services/url_opener_desktop.hpp"

namespace skycar {
namespace {

struct OpenCase {
  const char* url;
  bool accepted;
};

const OpenCase kCases[] = {
    {"https://play.google.com/store/apps/developer?id=Skycar", true},
    {"http://example.com/", true},
    {"HTTPS://EXAMPLE.COM/", true},
    {"market://details?id=com.skycar.flyingcar", true},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"intent://scan/#Intent;end", false},
    {"ftp://example.com/", false},
    {"/usr/bin/xterm", false},
    {"--help", false},
    {"https://example.com/a b", false},
    {"https://example.com/\n--x", false},
    {"market:", false},
    {"", false},
};

TEST(RecordingUrlOpener, AcceptsOnlyWebAndStoreLinks) {
  Log log;
  auto sink = std::make_shared<CapturingSink>();
  log.add_sink(sink);
  RecordingUrlOpener opener(log);
  std::vector<std::string> expected;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.url);
    // Cleared for each row so that the size check counts this call's output: exactly one line,
    // whether accepted or refused.
    sink->clear();
    EXPECT_EQ(opener.open(c.url), c.accepted);
    ASSERT_EQ(sink->lines().size(), 1u);
    if (c.accepted) {
      // Refused addresses are left out, so the final comparison checks the order and also that no
      // refusal was recorded.
      expected.push_back(c.url);
      EXPECT_EQ(sink->lines()[0].text, std::string("Open URL: ") + c.url);
    } else {
      EXPECT_EQ(sink->lines()[0].text, std::string("Refused to open URL: ") + c.url);
    }
  }
  EXPECT_EQ(opener.opened(), expected);
}

TEST(DesktopUrlOpener, TurnsStoreLinksIntoTheStoresWebPage) {
  Log log;
  DesktopUrlOpener opener(log, "https://store.example/details?id=");
  EXPECT_EQ(opener.browser_address("market://details?id=com.skycar.flyingcar"),
            "https://store.example/details?id=com.skycar.flyingcar");
  // The id value alone is carried over; the referrer parameter is dropped, not appended to the
  // configured prefix.
  EXPECT_EQ(opener.browser_address("market://details?id=com.a.b&referrer=x"),
            "https://store.example/details?id=com.a.b");
  EXPECT_EQ(opener.browser_address("https://example.com/x"), "https://example.com/x");
  for (const char* refused : {"market://search?q=cars", "market://details?id=",
                              "market://details?id=a;rm", "file:///etc/passwd"}) {
    EXPECT_FALSE(opener.browser_address(refused)) << refused;
  }
  DesktopUrlOpener unconfigured(log, "");
  EXPECT_FALSE(unconfigured.browser_address("market://details?id=com.a.b"));
}

}  // namespace
}  // namespace skycar
