/*
 * Runs a ContentServer over a scratch folder on the loopback address and checks its answers
 * through a real HTTP client. The fixture lays out a `content` folder with a file beside it and
 * links that stay inside or lead out; start() then puts the server up and hands back a client for
 * its port. The server reports each line through a callback, which fills `lines_` under a mutex
 * because it runs on the server's threads. The tests cover which paths are served, how a kept copy
 * is revalidated and when starting fails.
 */
#include "content_server/content_server.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

namespace skycar::tools {
namespace {
namespace fs = std::filesystem;

// Replaces an existing file. The temporary stream closes at the end of the statement, so the text
// is written out before the next request reads it.
void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class ContentServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests running at once in separate processes do not
    // delete each other's files.
    base_ = fs::temp_directory_path() /
            ("content-server-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of a run that never reached TearDown would make the symlink calls below throw, as
    // the links would already exist.
    fs::remove_all(base_);
    write(base_ / "content/ad-ids.json", "{\"AdIds\": []}");
    write(base_ / "content/promo/icon1.png", "PNG");
    write(base_ / "secret.txt", "outside");
    // Leads to the parent of `content`, so "/up/secret.txt" leaves the folder without any ".." in
    // its path.
    fs::create_directory_symlink(base_, base_ / "content/up");
    fs::create_symlink(base_ / "secret.txt", base_ / "content/secret-link.txt");
    fs::create_symlink(base_ / "content/promo/icon1.png", base_ / "content/icon-link.png");
  }
  void TearDown() override {
    // The callback uses `mutex_` and `lines_`, which are declared after `server_` and so would be
    // destroyed before it. Resetting here ends the server while both still exist.
    server_.reset();
    fs::remove_all(base_);
  }

  httplib::Client start() {
    server_ = std::make_unique<ContentServer>(base_ / "content", [this](const std::string& line) {
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
    });
    // Port 0 lets the system pick a free one, which start() returns.
    auto port = server_->start(0);
    EXPECT_TRUE(port);
    // A function that returns a value cannot use ASSERT_TRUE, so after a failed start it still
    // needs some port to build the client with.
    return httplib::Client("127.0.0.1", port.value_or(1));
  }

  fs::path base_;
  std::unique_ptr<ContentServer> server_;
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

TEST_F(ContentServerTest, ServesFilesOfTheFolderOnly) {
  httplib::Client client = start();
  struct Case {
    const char* path;
    int status;
    const char* body;
  };
  // What resolves outside the folder gets 403, whether by "..", its percent-encoded form or a
  // link; a missing file or a directory gets 404. A ".." that stays inside is served.
  for (const Case& c : {
           Case{"/ad-ids.json", 200, "{\"AdIds\": []}"},
           Case{"/promo/icon1.png", 200, "PNG"},
           Case{"/promo/../ad-ids.json", 200, "{\"AdIds\": []}"},
           Case{"/icon-link.png", 200, "PNG"},  // a link within the folder
           Case{"/missing.json", 404, ""},
           Case{"/promo", 404, ""},
           Case{"/../secret.txt", 403, ""},
           Case{"/%2e%2e/secret.txt", 403, ""},
           Case{"/up/secret.txt", 403, ""},
           Case{"/secret-link.txt", 403, ""},
       }) {
    SCOPED_TRACE(c.path);
    auto res = client.Get(c.path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    if (c.status == 200) {
      EXPECT_EQ(res->body, c.body);
    }
  }
  EXPECT_EQ(client.Get("/ad-ids.json")->get_header_value("Content-Type"), "application/json");
  EXPECT_EQ(client.Post("/ad-ids.json", "x", "text/plain")->status, 405);
  // The server's threads log after answering, so lines may come in any order.
  std::lock_guard lock(mutex_);
  EXPECT_NE(std::find(lines_.begin(), lines_.end(), "GET /ad-ids.json 200 13 bytes"), lines_.end());
}

TEST_F(ContentServerTest, TellsClientsHowLongToKeepAFileAndAnswersUnchangedWith304) {
  httplib::Client client = start();
  auto first = client.Get("/ad-ids.json");
  ASSERT_TRUE(first);
  const std::string tag = first->get_header_value("ETag");
  const std::string date = first->get_header_value("Last-Modified");
  EXPECT_EQ(tag, entity_tag("{\"AdIds\": []}"));
  // Two quotes with 16 characters between them.
  EXPECT_EQ(tag.size(), 18u);
  EXPECT_TRUE(date.ends_with(" GMT")) << date;
  EXPECT_EQ(first->get_header_value("Cache-Control"), "public, max-age=300");

  struct Case {
    httplib::Headers asked;
    int status;
  };
  // A tag matches anywhere in a list and also in its weak W/ form, and "*" matches any file. The
  // date counts only when no tag is sent.
  const Case kCases[] = {
      {{{"If-None-Match", tag}}, 304},
      {{{"If-None-Match", "\"other\", W/" + tag}}, 304},
      {{{"If-None-Match", "*"}}, 304},
      {{{"If-None-Match", "\"other\""}}, 200},
      {{{"If-Modified-Since", date}}, 304},
      {{{"If-Modified-Since", "Sat, 01 Jan 2000 00:00:00 GMT"}}, 200},
      {{{"If-None-Match", "\"other\""}, {"If-Modified-Since", date}}, 200},  // the tag decides
  };
  for (const Case& c : kCases) {
    auto res = client.Get("/ad-ids.json", c.asked);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status) << c.asked.begin()->second;
    EXPECT_EQ(res->body.empty(), c.status == 304);
    EXPECT_EQ(res->get_header_value("ETag"), tag);
  }
  // A changed file has another tag.
  write(base_ / "content/ad-ids.json", "{\"AdIds\": [{}]}");
  // The rewrite can fall within the same second as the first write, where Last-Modified would not
  // change; the tag follows the content and does.
  auto changed = client.Get("/ad-ids.json", {{"If-None-Match", tag}});
  EXPECT_EQ(changed->status, 200);
  EXPECT_NE(changed->get_header_value("ETag"), tag);
}

TEST_F(ContentServerTest, ReportsAFolderThatDoesNotExistOrATakenPort) {
  ContentServer missing(base_ / "nowhere", {});
  EXPECT_FALSE(missing.start(0));
  // Called for the running server, whose port is then taken.
  httplib::Client client = start();
  ContentServer second(base_ / "content", {});
  EXPECT_FALSE(second.start(server_->port()));
}

}  // namespace
}  // namespace skycar::tools
