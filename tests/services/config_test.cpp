/*
 * Checks how settings are layered: a defaults file first, then an optional user file merged over
 * it, then "key=value" overrides. Every test writes its own files to a temporary folder, loads
 * them and reads values by dotted key, while a capturing sink shows what was refused. Bad input
 * never stops a load; it is logged and the lower layer stays in force. The last test loads the
 * shipped configuration instead of a written one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/services/app_services.hpp"
#include "platform/services/config.hpp"
#include "platform/services/http_config.hpp"
#include "platform/services/url_parts.hpp"

namespace skycar {
namespace {

namespace fs = std::filesystem;

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run in parallel out of each other's files.
    dir_ = fs::temp_directory_path() /
           ("skycar-config-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    // Has to be attached before a load, since refusals are logged while loading.
    log_.add_sink(sink_);
    write("defaults.json", R"({
      "package_identifier": "com.example.game",
      "ping_address": "8.8.8.8",
      "developer_mode": false,
      "free_mode_time_limit": 120,
      "http": {"timeout_seconds": 10, "max_bytes": 1000},
      "scenes": {"main_menu": "MainMenu", "gameplay": "GamePlay"}
    })");
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(dir_ / name) << text;
    return dir_ / name;
  }

  Config load(std::optional<fs::path> user = std::nullopt, std::vector<std::string> flags = {}) {
    return Config::load(log_, dir_ / "defaults.json", user, flags);
  }

  fs::path dir_;
  Log log_;
  std::shared_ptr<CapturingSink> sink_ = std::make_shared<CapturingSink>();
};

TEST_F(ConfigTest, ReadsTypedValuesByDottedKeyWithFallbacks) {
  auto config = load();
  EXPECT_EQ(config.text("package_identifier", "x"), "com.example.game");
  EXPECT_EQ(config.text("scenes.gameplay"), "GamePlay");
  EXPECT_EQ(config.integer("free_mode_time_limit", 0), 120);
  EXPECT_DOUBLE_EQ(config.number("http.timeout_seconds", 0), 10);
  EXPECT_FALSE(config.flag("developer_mode", true));
  // Absent, wrong-typed and through-a-leaf keys all give the fallback.
  EXPECT_EQ(config.text("scenes.missing", "fb"), "fb");
  // Reading does not convert: the setting holds the number 120, so asking for text gives the
  // fallback.
  EXPECT_EQ(config.text("free_mode_time_limit", "fb"), "fb");
  EXPECT_EQ(config.integer("package_identifier", 7), 7);
  // The parent is a text and has nothing below it, so the path ends there.
  EXPECT_EQ(config.integer("ping_address.part", 7), 7);
  EXPECT_TRUE(config.flag("developer_mode.x", true));
  // A fallback is a normal answer and logs nothing.
  EXPECT_TRUE(sink_->lines().empty());
}

TEST_F(ConfigTest, UserFileMergesObjectsDeeplyAndOverridesWin) {
  // Names only one of the two scenes, so a shallow merge would lose the other settings of that
  // object.
  auto user = write("user.json", R"({"scenes": {"gameplay": "Level2"}, "developer_mode": true})");
  // The last override has no counterpart in the defaults. Its parent objects are created, and "3"
  // is read as a number because no existing type has to be kept.
  auto config = load(user, {"http.timeout_seconds=2.5", "ping_address=127.0.0.1",
                            "scenes.main_menu=Menu", "new.section.value=3"});
  EXPECT_EQ(config.text("scenes.gameplay"), "Level2");
  EXPECT_EQ(config.text("scenes.main_menu"), "Menu");
  EXPECT_TRUE(config.flag("developer_mode"));
  EXPECT_DOUBLE_EQ(config.number("http.timeout_seconds"), 2.5);
  // Comes from the defaults although its neighbour, the timeout, was overridden.
  EXPECT_EQ(config.integer("http.max_bytes"), 1000);
  EXPECT_EQ(config.text("ping_address"), "127.0.0.1");
  EXPECT_EQ(config.integer("new.section.value"), 3);
}

TEST_F(ConfigTest, OverridesKeepTheTypeOfTheSettingTheyReplace) {
  // Two of the eight are accepted: 12345, kept as text, and 90. Refused are "yes" for a boolean,
  // "soon" for a number, a key below a text, an entry without "=", one without a key, and a key
  // with an empty part.
  auto config = load(std::nullopt, {"package_identifier=12345", "developer_mode=yes",
                                    "free_mode_time_limit=soon", "ping_address.x=1", "novalue",
                                    "=3", "scenes..a=b", "free_mode_time_limit=90"});
  EXPECT_EQ(config.text("package_identifier"), "12345");
  EXPECT_FALSE(config.flag("developer_mode", true));
  // The refused "soon" does not block the later 90 for the same key.
  EXPECT_EQ(config.integer("free_mode_time_limit"), 90);
  EXPECT_EQ(config.text("ping_address"), "8.8.8.8");
  int refused = 0;
  // The comparison counts as 0 or 1, so this sums the error lines.
  for (auto& line : sink_->lines()) refused += line.level == LogLevel::Error;
  EXPECT_EQ(refused, 6);
  EXPECT_TRUE(sink_->contains("Configuration override ignored: developer_mode=yes"));
}

TEST_F(ConfigTest, BadUserFilesAreReportedAndDefaultsKept) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: the file does not exist
  };
  for (auto c : {Case{"missing.json", nullptr}, Case{"broken.json", R"({"scenes": )"},
                 Case{"array.json", "[1, 2]"}, Case{"empty.json", ""}}) {
    SCOPED_TRACE(c.name);
    // The sink is shared by all cases, and the check below expects exactly one line for each.
    sink_->clear();
    auto user = c.text ? write(c.name, c.text) : dir_ / c.name;
    auto config = load(user);
    EXPECT_EQ(config.text("scenes.gameplay"), "GamePlay");
    // One error that names the file, and no follow-up messages.
    ASSERT_EQ(sink_->lines().size(), 1u);
    EXPECT_EQ(sink_->lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(sink_->contains(c.name));
  }
}

// Merging copies what it merges, once a level: a document this deep would overflow the stack.
TEST_F(ConfigTest, NestingBeyondTheDepthLimitIsRefused) {
  // 200,000 brackets each way, far beyond what a recursive walk could take.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  // The file also sets a timeout of 3 at a harmless depth. Reading 10 afterwards shows that the
  // whole file is refused, not just the deep part.
  auto config = load(write("deep.json", R"({"http": {"timeout_seconds": 3}, "x": )" + deep + "}"),
                     {"y=" + deep});
  EXPECT_TRUE(sink_->contains("deep.json is not valid JSON: nested deeper than 64 levels"));
  EXPECT_EQ(config.number("http.timeout_seconds"), 10);
  EXPECT_TRUE(config.find("y")->is_string());  // not JSON it may hold, so kept as text

  // 63 arrays inside the root object make 64 levels, exactly the limit, so this must still load.
  const std::string just = std::string(63, '[') + std::string(63, ']');
  auto fine = load(write("ok.json", R"({"x": )" + just + "}"));
  EXPECT_TRUE(fine.find("x")->is_array());
}

TEST_F(ConfigTest, MissingDefaultsLeaveAnEmptyConfig) {
  // Without defaults the root is still an object, so lookups work and give their fallbacks.
  auto config = Config::load(log_, dir_ / "absent.json");
  EXPECT_TRUE(config.raw().is_object());
  EXPECT_EQ(config.text("package_identifier", "fb"), "fb");
  EXPECT_TRUE(sink_->contains("Configuration file ignored"));
}

TEST_F(ConfigTest, FeedsRequestsAndTheApp) {
  auto config = load();
  // The limits are taken from the "http" section; only the address is passed in.
  auto request = configured_request(config, "https://x.example/");
  EXPECT_DOUBLE_EQ(request.timeout_seconds, 10);
  EXPECT_EQ(request.max_bytes, 1000u);
  BasicApp app(log_, config);
  EXPECT_EQ(app.package_identifier(), "com.example.game");
  EXPECT_FALSE(app.quit_requested());
  // Quitting only records the request, which the caller can then query.
  app.quit();
  EXPECT_TRUE(app.quit_requested());
}

// The shipped defaults hold every address the game reaches, so none is compiled in.
TEST(ShippedConfig, HoldsTheGamesSettings) {
  Log log;
  auto sink = std::make_shared<CapturingSink>();
  log.add_sink(sink);
  // A relative path, so this test depends on being run from the folder that contains assets.
  auto config = Config::load(log, "assets/config.json");
  EXPECT_TRUE(sink->lines().empty());
  for (const char* key : {"internet_probe.url", "ad_id_server.url", "remote_settings.url",
                          "store_web_prefix", "developer_page", "game_links.json_url",
                          "game_links.plist_url", "game_links.promotion_url"}) {
    // Each of these must parse as an HTTP address, so a missing key fails as well and is named in
    // the message.
    EXPECT_TRUE(parse_http_url(config.text(key))) << key;
  }
  EXPECT_EQ(config.text("scenes.splash"), "SplashScene");
  EXPECT_EQ(config.text("scenes.main_menu"), "MainMenu");
  EXPECT_EQ(config.integer("free_mode_time_limit"), 120);
  EXPECT_FALSE(config.text("package_identifier").empty());
  EXPECT_FALSE(config.text("ping_address").empty());
}

}  // namespace
}  // namespace skycar
