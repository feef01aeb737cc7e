/*
 * Points a small configuration at another content server and checks which addresses move.
 * point_content_at edits the configuration in place and returns whether it did so; on a refusal
 * the old addresses stay and a log line tells why.
 */
#include "app/content_url.hpp"

#include <gtest/gtest.h>

namespace skycar {
namespace {

using nlohmann::json;

// Mixes addresses under content_url, one of them inside a list, with others that must stay as they
// are.
Config sample() {
  return Config(json{{"content_url", "https://content.example/"},
                     {"ad_id_server", {{"url", "https://content.example/ad-ids.json"}}},
                     {"game_links",
                      {{"icon_urls", {"https://content.example/promo/1.png", "market://x"}},
                       {"json_url", "https://elsewhere.example/content.example/links.json"}}},
                     {"developer_page", "https://store.example/dev"}});
}

TEST(ContentUrl, RewritesEveryAddressUnderTheContentBase) {
  Log log;
  Config config = sample();
  ASSERT_TRUE(point_content_at(config, "http://127.0.0.1:8080", log));
  // The new base was given without a closing slash and gains one, so ad-ids.json joins on
  // correctly.
  EXPECT_EQ(config.text("content_url"), "http://127.0.0.1:8080/");
  EXPECT_EQ(config.text("ad_id_server.url"), "http://127.0.0.1:8080/ad-ids.json");
  EXPECT_EQ(config.raw()["game_links"]["icon_urls"],
            json({"http://127.0.0.1:8080/promo/1.png", "market://x"}));
  // The content host appears here only within the path; an address moves only if it begins with
  // the base.
  EXPECT_EQ(config.text("game_links.json_url"),
            "https://elsewhere.example/content.example/links.json");
  EXPECT_EQ(config.text("developer_page"), "https://store.example/dev");
}

TEST(ContentUrl, RefusesWhatIsNotAWebAddress) {
  for (const char* bad : {"", "ftp://host/", "127.0.0.1:8080", "http://host/a b/"}) {
    SCOPED_TRACE(bad);
    Log log;
    auto sink = std::make_shared<CapturingSink>();
    log.add_sink(sink);
    Config config = sample();
    EXPECT_FALSE(point_content_at(config, bad, log));
    EXPECT_EQ(config.text("ad_id_server.url"), "https://content.example/ad-ids.json");
    EXPECT_TRUE(sink->contains("--content-url ignored"));
  }
  Log log;
  // Without a content_url there is no old base to compare with, so even a good address is refused.
  Config bare(json{{"ad_id_server", {{"url", "https://content.example/ad-ids.json"}}}});
  EXPECT_FALSE(point_content_at(bare, "http://127.0.0.1:1/", log));
}

}  // namespace
}  // namespace skycar
