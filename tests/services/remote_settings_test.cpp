/*
 * Checks settings that are read from a JSON document fetched over HTTP. fetch() starts the
 * download and the client's poll() completes it; from then on ready() is true, while loaded()
 * tells whether a usable document came. The getters take a fallback and return it before the
 * document arrives, for absent keys, for wrong types and after a failed download. An in-memory
 * client plays the server and a capturing sink holds the log lines.
 */
#include <gtest/gtest.h>

#include "platform/services/json_download.hpp"
#include "platform/services/memory_http_client.hpp"
#include "platform/services/remote_settings.hpp"

namespace skycar {
namespace {

constexpr const char* kUrl = "https://config.test.example/remote.json";

class RemoteSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { log_.add_sink(sink_); }

  MemoryHttpClient http_;
  Log log_;
  std::shared_ptr<CapturingSink> sink_ = std::make_shared<CapturingSink>();
  // Must stay below http_ and log_, which it is built from: members are constructed in the order
  // they are declared.
  RemoteSettings remote_{http_, log_, HttpRequest{kUrl}};
};

TEST_F(RemoteSettingsTest, AnswersFromTheDocumentOnceItHasArrived) {
  http_.serve(kUrl, 200,
              R"({"AdPriority0": 3, "CB_promotion": true, "Ratio": 0.5, "Name": "x",
                  "Switch": 1, "Half": 2.5})");
  remote_.fetch();
  // A second fetch while the first is under way must not send another request.
  remote_.fetch();
  EXPECT_EQ(http_.requested().size(), 1u);
  EXPECT_FALSE(remote_.ready());
  EXPECT_EQ(remote_.integer("AdPriority0", 0), 0);

  http_.poll();
  ASSERT_TRUE(remote_.ready());
  EXPECT_TRUE(remote_.loaded());
  EXPECT_EQ(remote_.integer("AdPriority0", 0), 3);
  EXPECT_EQ(remote_.integer("AdPriority1", 1), 1);
  EXPECT_TRUE(remote_.flag("CB_promotion", false));
  // A flag may also be written as a whole number, here 1; a text, as in the last check below, is
  // not taken as one.
  EXPECT_TRUE(remote_.flag("Switch", false));
  EXPECT_DOUBLE_EQ(remote_.number("Ratio", 0), 0.5);
  EXPECT_EQ(remote_.text("Name", ""), "x");
  // Wrong types fall back.
  EXPECT_EQ(remote_.integer("Half", 9), 9);
  EXPECT_EQ(remote_.integer("Name", 9), 9);
  EXPECT_FALSE(remote_.flag("Name", false));
}

TEST_F(RemoteSettingsTest, FailedOrUnreadableDownloadsLeaveDefaults) {
  struct Case {
    int status;
    const char* body;
    const char* error;
    const char* logged;
  };
  // Deeper than any settings document: refused before it is built, whatever its size.
  const std::string large = "{\"a\":\"" + std::string(kMaxJsonDocumentBytes, 'x') + "\"}";
  const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // A row with an error text fails to connect; the others get an answer. The value inside large is
  // already as long as the cap, so the 8 characters around it take the document over. The 503 row
  // has a valid object as its body, which the status alone must rule out.
  for (auto c : {Case{0, "", "connection refused", "connection refused"},
                 Case{200, deep.c_str(), "", "nested deeper than 64 levels"},
                 Case{200, large.c_str(), "", "too large"}, Case{503, "{}", "", "status 503"},
                 Case{200, "[1, 2]", "", "not a JSON object"},
                 Case{200, "{broken", "", "not a JSON object"}}) {
    SCOPED_TRACE(c.logged);
    // Each case has its own client and settings object, so no earlier answer or finished fetch
    // carries over.
    MemoryHttpClient http;
    if (*c.error) {
      http.fail(kUrl, c.error);
    } else {
      http.serve(kUrl, c.status, c.body);
    }
    // The sink is shared by the cases and two of them expect the same text, so an old line could
    // satisfy the check.
    sink_->clear();
    RemoteSettings remote(http, log_, HttpRequest{kUrl});
    remote.fetch();
    http.poll();
    // A failure ends the wait as well: ready() turns true although nothing was loaded.
    EXPECT_TRUE(remote.ready());
    EXPECT_FALSE(remote.loaded());
    EXPECT_EQ(remote.integer("AdPriority0", 0), 0);
    EXPECT_TRUE(sink_->contains(c.logged));
  }
}

TEST_F(RemoteSettingsTest, TestDocumentReplacesTheDownload) {
  remote_.set_for_test({{"AdPriority2", 4}});
  EXPECT_TRUE(remote_.ready());
  EXPECT_EQ(remote_.integer("AdPriority2", 2), 4);
  remote_.fetch();
  EXPECT_TRUE(http_.requested().empty());
}

}  // namespace
}  // namespace skycar
