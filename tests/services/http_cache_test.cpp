/*
 * Tests the parsing of cache headers, then the cache folder by itself, then the cache as the curl
 * client uses it against a loopback server. That server counts its requests, so a test can tell an
 * answer read from disk from one confirmed by a 304 or downloaded anew. The client tests build a
 * new client for each fetch, so the cache folder is what carries answers from one fetch to the
 * next.
 */
#include "platform/services/http_cache.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "http_loopback_server.hpp"
#include "platform/services/curl_http_client.hpp"

namespace skycar {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct TempFolder {
  // The process id separates test programs running at once, and the clock reading separates
  // folders made within one process.
  fs::path path = fs::temp_directory_path() /
                  ("skycar-http-cache-" + std::to_string(::getpid()) + "-" +
                   std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  ~TempFolder() {
    // With an error_code remove_all reports failure there instead of throwing, which a destructor
    // must not do.
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

TEST(CacheHeaders, ReadsTheValidatorsAndFreshnessOfTheFinalAnswer) {
  struct Case {
    std::vector<const char*> lines;
    const char* etag;
    const char* last_modified;
    // Empty means no usable lifetime was given. That differs from 0, which no-cache yields: the
    // answer may be kept but is stale at once.
    std::optional<std::int64_t> max_age;
    bool no_store;
  };
  // Unusable lifetimes, such as -5 or 12x, count as absent, while a huge one is cut to a year: 365
  // * 24 * 3600 = 31536000 seconds.
  const Case kCases[] = {
      {{"HTTP/1.1 200 OK\r\n", "ETag: \"v1\"\r\n", "Cache-Control: public, max-age=300\r\n"},
       "\"v1\"",
       "",
       300,
       false},
      {{"etag:  W/\"x\" \r\n", "last-modified: Sun, 03 Jan 2027 10:00:00 GMT\r\n"},
       "W/\"x\"",
       "Sun, 03 Jan 2027 10:00:00 GMT",
       std::nullopt,
       false},
      {{"Cache-Control: no-store\r\n", "ETag: \"a\"\r\n"}, "\"a\"", "", std::nullopt, true},
      {{"Cache-Control: no-cache\r\n"}, "", "", 0, false},
      {{"Cache-Control: max-age=-5\r\n"}, "", "", std::nullopt, false},
      {{"Cache-Control: max-age=12x\r\n"}, "", "", std::nullopt, false},
      {{"Cache-Control: max-age=99999999999999\r\n"}, "", "", 365 * 24 * 3600, false},
      // A redirect's headers are forgotten at the next status line.
      {{"HTTP/1.1 301 Moved\r\n", "ETag: \"old\"\r\n", "Cache-Control: max-age=9\r\n",
        "HTTP/1.1 200 OK\r\n", "Last-Modified: x\r\n"},
       "",
       "x",
       std::nullopt,
       false},
  };
  for (const Case& c : kCases) {
    CacheHeaders h;
    for (const char* line : c.lines) h.take(line);
    SCOPED_TRACE(c.lines.front());
    EXPECT_EQ(h.etag, c.etag);
    EXPECT_EQ(h.last_modified, c.last_modified);
    EXPECT_EQ(h.max_age, c.max_age);
    EXPECT_EQ(h.no_store, c.no_store);
  }
}

TEST(HttpCache, KeepsAnswersByUrlAndRefusesWhatItCannotTrust) {
  TempFolder folder;
  HttpCache cache(folder.path, 100);
  const std::string a = "http://files.test/a.json", b = "http://files.test/b.json";
  // The length 4 is passed because the string would otherwise end at the NUL. With a NUL and a
  // newline inside, the body comes back whole only if it is stored by length and not by lines.
  ASSERT_TRUE(cache.store({a, "\"1\"", "", 50, std::string("x\0\ny", 4)}));
  auto found = cache.find(a);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->etag, "\"1\"");
  EXPECT_EQ(found->fresh_until, 50);
  EXPECT_EQ(found->body, std::string("x\0\ny", 4));
  EXPECT_FALSE(cache.find(b));

  // Another URL's file under this name (a hash collision) is a miss; so is a damaged file.
  fs::copy_file(cache.file_for(a), cache.file_for(b));
  EXPECT_FALSE(cache.find(b));
  // The address in this file is the right one, so the miss has to come from what follows it being
  // cut off.
  std::ofstream(cache.file_for(a), std::ios::trunc) << "skycar-http-cache 1\nurl " << a;
  EXPECT_FALSE(cache.find(a));

  // Values that would break the file's lines are not kept.
  CacheHeaders bad;
  // Written as it stands, this tag would put a second url line into the file.
  bad.etag = "\"1\"\nurl http://elsewhere/";
  EXPECT_FALSE(HttpCache::answer_for(a, bad, "body", 0));
  CacheHeaders no_store;
  no_store.etag = "\"1\"";
  no_store.no_store = true;
  EXPECT_FALSE(HttpCache::answer_for(a, no_store, "body", 0));
}

TEST(HttpCache, StaysWithinItsSizeDroppingTheOldestFirst) {
  TempFolder folder;
  // Three bodies make only 450 bytes, so the limit must count whole files, header lines included,
  // for the third store to push out the first.
  HttpCache cache(folder.path, 600);  // two of the three files below
  const std::string body(150, 'b');
  for (const char* url : {"http://t/1", "http://t/2", "http://t/3"}) {
    ASSERT_TRUE(cache.store({url, "\"e\"", "", 0, body}));
    std::this_thread::sleep_for(20ms);  // distinct file times
  }
  EXPECT_FALSE(cache.find("http://t/1"));
  EXPECT_TRUE(cache.find("http://t/2"));
  EXPECT_TRUE(cache.find("http://t/3"));
  // The body alone is one byte over the limit, so the store is refused.
  EXPECT_FALSE(cache.store({"http://t/big", "\"e\"", "", 0, std::string(601, 'b')}));
}

// A server that keeps count, answers 304 to a matching If-None-Match or If-Modified-Since,
// and says per path how long an answer stays fresh.
class CachingClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& r = server_.routes();
    r.Get("/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string path = req.matches[1];
      ++asked_;
      // The condition adds 0 or 1, so a request carrying both headers still counts once.
      conditional_ += req.has_header("If-None-Match") || req.has_header("If-Modified-Since");
      const std::string version(1, version_.load());
      const std::string etag = "\"" + version + "\"";
      const std::string modified = "Sun, 03 Jan 2027 0" + version + ":00:00 GMT";
      if (path == "fresh") res.set_header("Cache-Control", "max-age=600");
      if (path == "nostore") res.set_header("Cache-Control", "no-store");
      // Without a tag for this path, the client has just the date to ask with.
      if (path != "dated") res.set_header("ETag", etag);
      res.set_header("Last-Modified", modified);
      // The date is compared as text, so the client must send it back exactly as it was received.
      if (req.get_header_value("If-None-Match") == etag ||
          (path == "dated" && req.get_header_value("If-Modified-Since") == modified)) {
        // No body goes out with a 304, so the content the caller then sees must come from the
        // cache folder.
        res.status = 304;
        return;
      }
      res.set_content("content " + version, "text/plain");
    });
    server_.start();
  }

  // A repeat start: a new client on the same cache folder.
  HttpResponse fetch(const std::string& path) {
    CurlHttpClientOptions options;
    options.cache_folder = folder_.path;
    CurlHttpClient client(options);
    auto call = client.get({server_.url("/" + path), 5});
    auto give_up = std::chrono::steady_clock::now() + 10s;
    while (!call->done() && std::chrono::steady_clock::now() < give_up) {
      client.poll();
      std::this_thread::sleep_for(1ms);
    }
    return call->response();
  }

  TempFolder folder_;
  testing::LoopbackServer server_;
  // Atomic because the handler changes them on a server thread while the test reads and resets
  // them on its own.
  std::atomic<int> asked_{0}, conditional_{0};
  std::atomic<char> version_{'1'};
};

TEST_F(CachingClientTest, ARepeatStartAsksOnlyWhetherAnythingChanged) {
  struct Case {
    const char* path;
    int asked_again;  // requests the second start makes
    bool conditional;
  };
  for (Case c : {Case{"tagged", 1, true}, Case{"dated", 1, true}, Case{"fresh", 0, false},
                 Case{"nostore", 1, false}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(fetch(c.path).body, "content 1");
    // Reset after the first fetch, so the counts below belong to the second one alone.
    asked_ = conditional_ = 0;
    const HttpResponse again = fetch(c.path);
    // The server may have said 304, but the caller gets the stored answer with status 200.
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.body, "content 1");
    EXPECT_EQ(asked_, c.asked_again);
    EXPECT_EQ(conditional_ > 0, c.conditional);
  }
}

TEST_F(CachingClientTest, ChangedContentIsDownloadedAndKeptInstead) {
  EXPECT_EQ(fetch("tagged").body, "content 1");
  // The stored tag "1" no longer matches "2", so the conditional request gets a full answer, which
  // replaces the old file.
  version_ = '2';
  EXPECT_EQ(fetch("tagged").body, "content 2");
  asked_ = 0;
  EXPECT_EQ(fetch("tagged").body, "content 2");  // a 304 against the new tag
  EXPECT_EQ(asked_, 1);
}

}  // namespace
}  // namespace skycar
