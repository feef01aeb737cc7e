#include "platform/services/sqlite_settings_store.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/services/settings_paths.hpp"
#include "support/scratch_dir.hpp"

namespace skycar {
namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string random_bytes(size_t count) {
  std::mt19937 random(42);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xff);
  return bytes;
}

// Runs SQL on a file through a connection of its own, as another program would.
void run_sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

std::vector<fs::path> files_starting_with(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  }
  return found;
}

class SqliteSettingsStoreTest : public ::testing::Test {
 protected:
  SqliteSettingsStoreTest() { log_.add_sink(sink_); }

  std::unique_ptr<SqliteSettingsStore> open(const fs::path& file) {
    return SqliteSettingsStore::open(file, log_);
  }
  std::unique_ptr<SqliteSettingsStore> open() { return open(file_); }

  testing::ScratchDir dir_;
  fs::path file_ = settings_file(dir_.path());
  Log log_;
  std::shared_ptr<CapturingSink> sink_ = std::make_shared<CapturingSink>();
};

TEST_F(SqliteSettingsStoreTest, ValuesSurviveReopenOnlyAfterFlush) {
  const fs::path file = dir_.path() / "missing" / "folders" / "settings.db";
  open(file)->set_int("coins", 5);
  {
    auto store = open(file);
    EXPECT_FALSE(store->has_key("coins"));
    store->set_int("coins", 7);
    store->flush();
    EXPECT_FALSE(store->has_pending_changes());
    store->set_int("level", 2);
  }
  auto store = open(file);
  EXPECT_EQ(store->get_int("coins", 0), 7);
  EXPECT_FALSE(store->has_key("level"));
  EXPECT_TRUE(sink_->lines().empty());
}

TEST_F(SqliteSettingsStoreTest, DeletionsPersistOnlyAfterFlush) {
  {
    auto store = open();
    store->set_int("coins", 5);
    store->set_string("BundleId", "com.example");
    store->flush();
    store->delete_key("coins");
  }
  {
    auto store = open();
    EXPECT_TRUE(store->has_key("coins"));
    store->delete_key("coins");
    store->flush();
  }
  {
    auto store = open();
    EXPECT_FALSE(store->has_key("coins"));
    EXPECT_EQ(store->get_string("BundleId", ""), "com.example");
    store->delete_all();
  }
  open()->delete_all();
  EXPECT_TRUE(open()->has_key("BundleId"));
  {
    auto store = open();
    store->delete_all();
    store->flush();
  }
  EXPECT_FALSE(open()->has_key("BundleId"));
}

struct UnusableFile {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* problem;  // expected in the error line
  const char* tag;      // of the name it is moved to
};

void make_database(const fs::path& file, int rows, int user_version) {
  std::string sql =
      "BEGIN; CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
  for (int i = 0; i < rows; ++i) {
    sql += "INSERT INTO settings VALUES ('key" + std::to_string(i) + "', 2, '" +
           std::string(200, 'x') + "');";
  }
  sql += "PRAGMA user_version = " + std::to_string(user_version) + "; COMMIT;";
  run_sql(file, sql);
}

const UnusableFile kUnusableFiles[] = {
    {"RandomBytes", [](const fs::path& f) { write_bytes(f, random_bytes(4096)); }, "is damaged",
     "damaged"},
    {"ShortText", [](const fs::path& f) { write_bytes(f, "coins=5\n"); }, "is damaged", "damaged"},
    {"Truncated",
     [](const fs::path& f) {
       make_database(f, 500, 1);
       fs::resize_file(f, fs::file_size(f) / 2);
     },
     "is damaged", "damaged"},
    {"ForeignTable", [](const fs::path& f) { run_sql(f, "CREATE TABLE settings (name, v);"); },
     "is damaged", "damaged"},
    {"NewerLayout", [](const fs::path& f) { make_database(f, 3, 2); },
     "was written by a newer version of the game (layout 2", "newer"},
};

class UnusableSettingsFile : public SqliteSettingsStoreTest,
                             public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(UnusableSettingsFile, IsReportedMovedAsideIntactAndReplacedByAnEmptyStore) {
  GetParam().make(file_);
  const std::string original = read_bytes(file_);
  ASSERT_FALSE(original.empty());

  auto store = open();

  const auto aside =
      files_starting_with(dir_.path(), "settings.db." + std::string(GetParam().tag) + "-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(read_bytes(aside[0]), original);
  ASSERT_EQ(sink_->lines().size(), 1u);
  EXPECT_EQ(sink_->lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(sink_->contains("Settings file " + file_.string() + " " + GetParam().problem))
      << sink_->lines()[0].text;
  EXPECT_TRUE(sink_->contains("moved it to " + aside[0].string() + " and starting from defaults"));

  EXPECT_TRUE(store->is_open());
  EXPECT_FALSE(store->has_key("key0"));
  store->set_int("coins", 3);
  store->flush();
  store.reset();
  EXPECT_EQ(open()->get_int("coins", 0), 3);
  EXPECT_EQ(sink_->lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnusableSettingsFile, ::testing::ValuesIn(kUnusableFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteSettingsStoreTest, EachDamagedFileGetsItsOwnName) {
  write_bytes(file_, "first damaged file");
  open();
  write_bytes(file_, "second damaged file");
  open();
  auto aside = files_starting_with(dir_.path(), "settings.db.damaged-");
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents{read_bytes(aside[0]), read_bytes(aside[1])};
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damaged file", "second damaged file"}));
}

TEST_F(SqliteSettingsStoreTest, EmptyFileIsUsedAsANewStore) {
  write_bytes(file_, "");
  auto store = open();
  store->set_int("coins", 1);
  store->flush();
  EXPECT_TRUE(sink_->lines().empty());
  EXPECT_TRUE(files_starting_with(dir_.path(), "settings.db.").empty());
}

TEST_F(SqliteSettingsStoreTest, FailedFlushKeepsTheChangesForTheNextFlush) {
  auto store = open();
  store->set_int("coins", 1);
  store->flush();
  run_sql(file_, "DROP TABLE settings;");

  store->set_int("coins", 2);
  store->set_int("level", 3);
  store->flush();
  EXPECT_TRUE(sink_->contains("Could not save settings to " + file_.string()));
  EXPECT_TRUE(store->has_pending_changes());
  EXPECT_EQ(store->get_int("coins", 0), 2);

  // Creating the table again works only if the failed flush released the file.
  run_sql(file_, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER, value);");
  sink_->clear();
  store->flush();
  EXPECT_TRUE(sink_->lines().empty());
  EXPECT_FALSE(store->has_pending_changes());
  store.reset();
  store = open();
  EXPECT_EQ(store->get_int("coins", 0), 2);
  EXPECT_EQ(store->get_int("level", 0), 3);
}

// The folder cannot be made at start (a file stands in its way); the store plays on from
// memory, and once the folder can be used a flush puts the changes over what the file holds.
TEST_F(SqliteSettingsStoreTest, UnreachableFolderKeepsSettingsInMemoryUntilAFlushCanWrite) {
  const fs::path folder = dir_.path() / "data";
  const fs::path file = settings_file(folder);
  write_bytes(folder, "not a folder");

  auto store = open(file);
  EXPECT_FALSE(store->is_open());
  EXPECT_TRUE(sink_->contains("Could not create the settings folder " + folder.string()));
  store->set_int("coins", 9);
  store->delete_key("Ammo");
  store->flush();
  EXPECT_TRUE(store->has_pending_changes());
  EXPECT_EQ(store->get_int("coins", 0), 9);

  fs::remove(folder);
  {
    auto other = open(file);
    other->set_int("coins", 1);
    other->set_int("Ammo", 4);
    other->set_int("level", 6);
    other->flush();
  }
  store->flush();
  EXPECT_TRUE(store->is_open());
  EXPECT_FALSE(store->has_pending_changes());
  EXPECT_EQ(store->get_int("level", 0), 6);
  store.reset();
  store = open(file);
  EXPECT_EQ(store->get_int("coins", 0), 9);
  EXPECT_FALSE(store->has_key("Ammo"));
  EXPECT_EQ(store->get_int("level", 0), 6);
}

}  // namespace
}  // namespace skycar
