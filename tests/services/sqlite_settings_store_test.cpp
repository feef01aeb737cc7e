/*
 * Checks the settings store that keeps its values in a SQLite file, using real files in a scratch
 * folder. Changes stay in memory until flush() writes them, and a flush that fails keeps them for
 * the next one. A file that cannot be used is moved aside and replaced by an empty store, while
 * one that is locked or out of reach leaves the store on defaults until a later flush gets through
 * and merges both sides. Tests reopen the file to see what was really saved, and read a capturing
 * sink to see what was logged.
 */
#include "platform/services/sqlite_settings_store.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/settings_paths.hpp"
#include "services/faulty_disk.hpp"
#include "services/foreign_lock.hpp"
#include "support/scratch_dir.hpp"

namespace skycar {
namespace {

namespace fs = std::filesystem;
using testing::ForeignLock;

// A file that cannot be opened reads as empty, so callers that compare contents should first check
// that there are some.
std::string read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
// the bytes are written out before this returns.
void write_bytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string random_bytes(size_t count) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(42);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xff);
  return bytes;
}

// Runs SQL on a file through a connection of its own, as another program would.
void run_sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT leaves only this function; the calling test is marked as failed but goes on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  // sqlite3_free accepts null, so the case without an error needs no check.
  sqlite3_free(error);
  sqlite3_close(db);
}

// Lists the files whose name begins with the prefix. With "settings.db." the settings file itself
// is not found, since it has no dot at its end. The order is that of the directory, which is not
// fixed.
std::vector<fs::path> files_starting_with(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    // Starting rfind at 0 lets it match at the beginning of the name and nowhere later.
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  }
  return found;
}

// Plays restarts of the game: every open() makes a new store, by default on the same file, and all
// of them log to one sink. A test can therefore write with one store, read with the next and then
// count the lines of both.
class SqliteSettingsStoreTest : public ::testing::Test {
 protected:
  SqliteSettingsStoreTest() { log_.add_sink(sink_); }

  std::unique_ptr<SqliteSettingsStore> open(const fs::path& file) {
    return SqliteSettingsStore::open(file, log_);
  }
  std::unique_ptr<SqliteSettingsStore> open() { return open(file_); }
  // A player's progress from an earlier game: 5000 coins, levels up to 10, level 7 last.
  void save_earlier_progress() {
    // The store is destroyed when this returns, so the caller can lock the file or open it anew.
    auto earlier = open();
    earlier->set_int("coins", 5000);
    earlier->set_int("levelUnlock", 10);
    earlier->set_int("level", 7);
    earlier->flush();
  }

  testing::ScratchDir dir_;
  // Computed from dir_, so it has to be declared after it.
  fs::path file_ = settings_file(dir_.path());
  Log log_;
  std::shared_ptr<CapturingSink> sink_ = std::make_shared<CapturingSink>();
};

TEST_F(SqliteSettingsStoreTest, ValuesSurviveReopenOnlyAfterFlush) {
  const fs::path file = dir_.path() / "missing" / "folders" / "settings.db";
  // This store goes at the end of the statement without a flush, so its 5 must not be found below.
  // Nothing else makes the missing folders, so the store has to.
  open(file)->set_int("coins", 5);
  {
    auto store = open(file);
    EXPECT_FALSE(store->has_key("coins"));
    store->set_int("coins", 7);
    store->flush();
    EXPECT_FALSE(store->has_pending_changes());
    // Left unflushed on purpose: destroying a store does not save what is pending.
    store->set_int("level", 2);
  }
  auto store = open(file);
  EXPECT_EQ(store->get_int("coins", 0), 7);
  EXPECT_FALSE(store->has_key("level"));
  // A first start without file or folders is normal and must log nothing.
  EXPECT_TRUE(sink_->lines().empty());
}

TEST_F(SqliteSettingsStoreTest, DeletionsPersistOnlyAfterFlush) {
  {
    auto store = open();
    store->set_int("coins", 5);
    store->set_string("BundleId", "com.example");
    store->flush();
    // The store goes with this deletion still pending, so the next one must find the key again.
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
    // Dropped unflushed, as is the delete_all() on the temporary store below, so BundleId has to
    // outlive both.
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

// One way to spoil a settings file. make builds it at the given path before the store opens;
// problem must follow the file's path in the error line, and tag goes into the new name, so
// "newer" leads to a name starting with settings.db.newer-.
struct UnusableFile {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* problem;  // expected in the error line
  const char* tag;      // of the name it is moved to
};

// Builds a file with a settings table and rows key0, key1 and so on, each with a text of 200
// characters. One transaction around it all spares a commit for each row. The tests use
// user_version 1 for the known layout and 2 for one that is refused as newer.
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

void make_database_with_value(const fs::path& file, int bytes) {
  // zeroblob makes SQLite produce the bytes itself, so the statement stays short even for a value
  // of 8 MB, and the cast stores them as text.
  make_database(file, 1, 1);
  run_sql(file, "INSERT INTO settings VALUES ('Game1Url', 2, CAST(zeroblob(" +
                    std::to_string(bytes) + ") AS TEXT));");
}

// Each name becomes part of a test name, so it may hold only letters and digits. In the last two
// rows the sizes are 1 << 20 | 1, which is 1,048,577 or one byte over 1 MB, and 8 << 20, which is
// 8,388,608.
const UnusableFile kUnusableFiles[] = {
    {"RandomBytes", [](const fs::path& f) { write_bytes(f, random_bytes(4096)); }, "is damaged",
     "damaged"},
    {"ShortText", [](const fs::path& f) { write_bytes(f, "coins=5\n"); }, "is damaged", "damaged"},
    {"Truncated",
     [](const fs::path& f) {
       // 500 rows of 200 characters take more than 100,000 bytes and so many pages; half the file
       // still has its header at the front but has lost pages at the end.
       make_database(f, 500, 1);
       fs::resize_file(f, fs::file_size(f) / 2);
     },
     "is damaged", "damaged"},
    {"ForeignTable", [](const fs::path& f) { run_sql(f, "CREATE TABLE settings (name, v);"); },
     "is damaged", "damaged"},
    {"NewerLayout", [](const fs::path& f) { make_database(f, 3, 2); },
     "was written by a newer version of the game (layout 2", "newer"},
    {"SettingsView",
     [](const fs::path& f) {
       // The view has the expected name, columns and layout number and could be read, but SQLite
       // takes no inserts into a plain view, so looking at the columns is not enough.
       run_sql(f,
               "CREATE VIEW settings AS SELECT 'coins' AS key, 0 AS kind, 5 AS value;"
               "PRAGMA user_version = 1;");
     },
     "is damaged (no settings table of the expected form)", "damaged"},
    {"ForeignSettingsView",
     [](const fs::path& f) {
       // The same view without a layout number, which then reads as 0. That must not make the file
       // pass for a new one.
       run_sql(f, "CREATE VIEW settings AS SELECT 'coins' AS key, 0 AS kind, 5 AS value;");
     },
     "is damaged (no settings table of the expected form)", "damaged"},
    {"ExtraNotNullColumn",
     [](const fs::path& f) {
       // The expected columns are all there, but an insert that does not name owner would fail, so
       // nothing could be saved to this table.
       run_sql(f,
               "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
               "value, owner TEXT NOT NULL); PRAGMA user_version = 1;");
     },
     "is damaged (no settings table of the expected form)", "damaged"},
    // Over the cap, and so large that SQLite refuses to read it at all.
    {"ValueOverOneMegabyte", [](const fs::path& f) { make_database_with_value(f, 1 << 20 | 1); },
     "is damaged (a stored value is larger than 1 MB)", "damaged"},
    {"HugeValue", [](const fs::path& f) { make_database_with_value(f, 8 << 20); },
     "is damaged (a stored value is larger than 1 MB)", "damaged"},
};

class UnusableSettingsFile : public SqliteSettingsStoreTest,
                             public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(UnusableSettingsFile, IsReportedMovedAsideIntactAndReplacedByAnEmptyStore) {
  GetParam().make(file_);
  // Taken before the store opens, so that the comparison below shows the file was moved without a
  // byte being changed.
  const std::string original = read_bytes(file_);
  ASSERT_FALSE(original.empty());

  auto store = open();

  const auto aside =
      files_starting_with(dir_.path(), "settings.db." + std::string(GetParam().tag) + "-");
  // ASSERT, because aside[0] is used right after.
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(read_bytes(aside[0]), original);
  ASSERT_EQ(sink_->lines().size(), 1u);
  EXPECT_EQ(sink_->lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(sink_->contains("Settings file " + file_.string() + " " + GetParam().problem))
      << sink_->lines()[0].text;
  EXPECT_TRUE(sink_->contains("moved it to " + aside[0].string() + " and starting from defaults"));

  EXPECT_TRUE(store->is_open());
  // Some of the spoiled files do hold a readable key0; none of their rows may be carried over.
  EXPECT_FALSE(store->has_key("key0"));
  store->set_int("coins", 3);
  store->flush();
  // Closes this store first, so that the 3 read next can come only from the file.
  store.reset();
  EXPECT_EQ(open()->get_int("coins", 0), 3);
  // The second open finds a good file, so the line about the move remains the only one.
  EXPECT_EQ(sink_->lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnusableSettingsFile, ::testing::ValuesIn(kUnusableFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteSettingsStoreTest, EachDamagedFileGetsItsOwnName) {
  write_bytes(file_, "first damaged file");
  // The returned store is dropped at once and leaves a new file under the old name, which the next
  // write spoils again.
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
  // SQLite takes a file of zero length as an empty database, so it is a new store and not a
  // damaged one.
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
  // Another connection drops the table while the store has the file open, so the next save has
  // nowhere to write.
  run_sql(file_, "DROP TABLE settings;");

  store->set_int("coins", 2);
  store->set_int("level", 3);
  store->flush();
  EXPECT_TRUE(sink_->contains("Could not save settings to " + file_.string()));
  EXPECT_TRUE(store->has_pending_changes());
  // The game goes on reading its own latest value, though the file does not have it.
  EXPECT_EQ(store->get_int("coins", 0), 2);

  // Creating the table again works only if the failed flush released the file.
  run_sql(file_, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER, value);");
  sink_->clear();
  store->flush();
  EXPECT_TRUE(sink_->contains("Settings saved to " + file_.string() + " again"));
  EXPECT_FALSE(store->has_pending_changes());
  store.reset();
  // Both values were set before the failed flush and not again, so they can have reached the file
  // only through the retry.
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
  // A deletion made without a file is a change like any other: it must win over the 4 that the
  // file turns out to hold.
  store->delete_key("Ammo");
  store->flush();
  EXPECT_TRUE(store->has_pending_changes());
  EXPECT_EQ(store->get_int("coins", 0), 9);

  // Now the folder can be made, and another store gets there first, so the waiting one meets
  // values it has not read.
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
  // This store did not touch level, so the file's 6 is taken over, while its own 9 for coins and
  // the deletion of Ammo stand.
  EXPECT_EQ(store->get_int("level", 0), 6);
  store.reset();
  store = open(file);
  EXPECT_EQ(store->get_int("coins", 0), 9);
  EXPECT_FALSE(store->has_key("Ammo"));
  EXPECT_EQ(store->get_int("level", 0), 6);
}

TEST_F(SqliteSettingsStoreTest, FlushesInABatchCommitTogetherAtItsEnd) {
  auto store = open();
  {
    // The batch lasts as long as this object: a flush inside it does not commit, and the end of
    // the outer batch does.
    SettingsBatch purchase(*store);
    store->set_int("coins", 3000);
    store->flush();
    EXPECT_FALSE(open()->has_key("coins"));  // nothing on disk halfway through
    {
      // The end of an inner batch must not commit either, or a crash right after it could leave
      // half of the purchase on disk.
      SettingsBatch inner(*store);
      store->set_string("unlockedItems", "0,1");
      store->flush();
    }
    EXPECT_FALSE(open()->has_key("unlockedItems"));
  }
  auto reopened = open();
  EXPECT_EQ(reopened->get_int("coins", 0), 3000);
  EXPECT_EQ(reopened->get_string("unlockedItems", ""), "0,1");
}

// The file is locked while the game starts: it plays on defaults, and once the file opens its
// progress stays, under only what the player changed.
TEST_F(SqliteSettingsStoreTest, FileLockedAtStartKeepsItsValuesOverDefaultsWrittenBack) {
  save_earlier_progress();
  // Held before the store opens, so the store cannot even read the file and the game gets the
  // fallbacks it passes in.
  ForeignLock lock(file_, "BEGIN EXCLUSIVE");
  auto store = open();
  EXPECT_FALSE(store->is_open());
  // A cache loads the defaults, the player picks level 3, the whole set is saved.
  const int coins = store->get_int("coins", 0);
  const int unlocked = store->get_int("levelUnlock", 1);
  store->get_int("level", 1);
  // coins and levelUnlock are written back as they were read, 0 and 1, so they must not count as
  // changes by the player. level was read as 1 and becomes 3, so it does.
  store->set_int("coins", coins);
  store->set_int("levelUnlock", unlocked);
  store->set_int("level", 3);
  store->flush();
  EXPECT_TRUE(store->wants_flush());
  EXPECT_EQ(store->save_problem(), "");  // someone else's lock is nothing the player can mend

  lock.release();
  store->flush();
  EXPECT_TRUE(store->is_open());
  EXPECT_FALSE(store->wants_flush());
  // The cache has not seen the file yet: its next save writes its old copy back.
  store->set_int("coins", coins);
  store->set_int("levelUnlock", unlocked);
  store->flush();
  // The copies 0 and 1 written a moment ago were ignored in favour of the file's values.
  EXPECT_EQ(store->get_int("coins", 0), 5000);
  EXPECT_EQ(store->get_int("levelUnlock", 0), 10);
  // Once read, the key takes any write again.
  store->set_int("levelUnlock", 1);
  store->flush();
  store.reset();
  auto reopened = open();
  EXPECT_EQ(reopened->get_int("coins", 0), 5000);
  EXPECT_EQ(reopened->get_int("levelUnlock", 0), 1);
  EXPECT_EQ(reopened->get_int("level", 0), 3);
}

// While the file is locked at start the player earns on the default balance and wins a
// level; once the file opens, the reward goes on the file's balance and the progress keeps
// the higher of the two, also through a cache that saves its old copy afterwards.
TEST_F(SqliteSettingsStoreTest, WhatThePlayerEarnedWhileTheFileWasLockedGoesOnTopOfIt) {
  save_earlier_progress();
  ForeignLock lock(file_, "BEGIN EXCLUSIVE");
  auto store = open();
  ASSERT_FALSE(store->is_open());
  // Sets how a value changed before the file opened is joined with the file's own: Add puts the
  // gain on top, Max keeps the larger one. level gets no such rule, so there the player's value
  // replaces the file's.
  store->set_late_merge("coins", SettingsStore::LateMerge::Add);
  store->set_late_merge("levelUnlock", SettingsStore::LateMerge::Max);
  const int coins = store->get_int("coins", 0);
  const int unlocked = store->get_int("levelUnlock", 1);
  store->get_int("level", 1);
  // The gains add up over the default of 0: first 500, then 800.
  store->set_int("coins", coins + 500);                       // a rewarded video
  store->set_int("coins", store->get_int("coins", 0) + 300);  // level 1 won
  store->set_int("levelUnlock", unlocked + 1);
  store->set_int("level", 3);
  store->flush();
  ASSERT_TRUE(store->wants_flush());

  lock.release();
  store->flush();
  EXPECT_FALSE(store->wants_flush());
  // 5000 from the file plus the 800 earned; for levelUnlock the larger of 10 and 2.
  EXPECT_EQ(store->get_int("coins", 0), 5800);
  EXPECT_EQ(store->get_int("levelUnlock", 0), 10);
  EXPECT_EQ(store->get_int("level", 0), 3);  // a choice: the player's wins
  EXPECT_EQ(open()->get_int("coins", 0), 5800);
  EXPECT_EQ(open()->get_int("levelUnlock", 0), 10);

  // A cache that read before the file came in: its copy written back changes nothing, and the
  // next reward it adds to its copy is still added to the file's balance.
  auto cached = open();
  ForeignLock again(file_, "BEGIN EXCLUSIVE");
  auto late = open();
  late->set_late_merge("coins", SettingsStore::LateMerge::Add);
  late->set_late_merge("levelUnlock", SettingsStore::LateMerge::Max);
  const int cached_coins = late->get_int("coins", 0),
            cached_unlock = late->get_int("levelUnlock", 1);
  // cached_coins is the default 0, so the gain is 50 and the file's 5800 becomes 5850.
  late->set_int("coins", cached_coins + 50);
  again.release();
  late->flush();
  EXPECT_EQ(late->get_int("coins", 0), 5850);
  // levelUnlock has not been read since the file opened, so this 1 and the 2 after it are still
  // weighed against the file's 10.
  late->set_int("levelUnlock", cached_unlock);      // the cache's old copy
  late->set_int("levelUnlock", cached_unlock + 1);  // the cache wins level 1 again
  late->flush();
  late.reset();
  EXPECT_EQ(open()->get_int("levelUnlock", 0), 10);
  EXPECT_EQ(open()->get_int("coins", 0), 5850);
}

// The file is overwritten or removed while the game runs: the next save sets it aside and the
// fresh file gets every value the game holds, not only the latest change.
TEST_F(SqliteSettingsStoreTest, FileDamagedOrRemovedDuringPlayGetsTheWholeStateAnew) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> spoil;
  };
  const Case cases[] = {
      {"random bytes", [](const fs::path& f) { write_bytes(f, random_bytes(8192)); }},
      {"removed", [](const fs::path& f) { fs::remove(f); }},
      {"replaced",
       [](const fs::path& f) {
         // The first case overwrites the very file the store has open; this one puts a different
         // file under the same name, which a connection opened earlier would not see.
         fs::remove(f);
         write_bytes(f, random_bytes(4096));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears away the file and whatever the case before had moved aside.
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    auto store = open();
    store->set_int("coins", 5000);
    store->set_int("levelUnlock", 10);
    store->set_string("unlockedItems", "0,2");
    store->flush();
    c.spoil(file_);
    // Only coins changes after the damage, so the other two values can come back only from the
    // store's memory.
    store->set_int("coins", 5100);
    store->flush();
    EXPECT_FALSE(store->wants_flush());
    store.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->get_int("coins", 0), 5100);
    EXPECT_EQ(reopened->get_int("levelUnlock", 0), 10);
    EXPECT_EQ(reopened->get_string("unlockedItems", ""), "0,2");
  }
}

// A reader's open transaction at exit: the last flush waits for it a bounded time, saves once
// it ends, and says so when it never does.
TEST_F(SqliteSettingsStoreTest, FinalFlushWaitsForAReaderAndSaysWhenItCannotSave) {
  auto store = open();
  store->set_int("coins", 1);
  store->flush();
  {
    // The SELECT is needed: a plain BEGIN takes no lock until the first read or write.
    ForeignLock reader(file_, "BEGIN; SELECT count(*) FROM settings");
    store->set_int("coins", 777);
    // The reader outlasts the 200 ms, so the call gives up, returns false and leaves a reason for
    // the player.
    EXPECT_FALSE(store->final_flush(std::chrono::milliseconds(200)));
    EXPECT_EQ(store->save_problem(), "another program keeps the save file busy");
  }
  // The 777 is not on disk but still pending in the store, so the second attempt needs no new
  // set_int().
  EXPECT_EQ(open()->get_int("coins", 0), 1);
  std::thread release;
  {
    auto reader = std::make_unique<ForeignLock>(file_, "BEGIN; SELECT count(*) FROM settings");
    // Ends the read after 150 ms, well within the 5 seconds the flush is given. The thread uses
    // reader by reference, so it must be joined before the block ends.
    release = std::thread([&reader] {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      reader->release();
    });
    // EXPECT rather than ASSERT: returning here would destroy a thread that is still joinable,
    // which ends the whole program.
    EXPECT_TRUE(store->final_flush(std::chrono::seconds(5)));
    release.join();
  }
  EXPECT_EQ(open()->get_int("coins", 0), 777);
}

TEST_F(SqliteSettingsStoreTest, SaveUnderAForeignWriteLockFailsAtOnceAndIsRetried) {
  auto store = open();
  store->set_int("coins", 1);
  store->flush();
  // Takes the write lock at once, before anything is written, so the store's own saves fail.
  ForeignLock lock(file_, "BEGIN IMMEDIATE");
  for (int coins : {2, 3, 4}) {
    store->set_int("coins", coins);
    store->flush();
  }
  EXPECT_TRUE(store->has_pending_changes());
  // Unlike final_flush() above, a plain flush gives the player no problem text for another
  // program's lock, as the save is tried again.
  EXPECT_EQ(store->save_problem(), "");
  const auto failures = std::count_if(sink_->lines().begin(), sink_->lines().end(),
                                      [](const LogLine& l) { return l.level == LogLevel::Error; });
  EXPECT_EQ(failures, 1);  // reported once, not at every retry
  lock.release();
  store->flush();
  EXPECT_FALSE(store->has_pending_changes());
  // The three pending writes were to one key, so the retry saves the last of them.
  EXPECT_EQ(open()->get_int("coins", 0), 4);
}

struct UnwritableDisk {
  const char* name;
  testing::FaultyDisk::Fault fault;
  const char* problem;  // what the player is told
};

const UnwritableDisk kUnwritableDisks[] = {
    {"ReadOnlyFile", testing::FaultyDisk::Fault::ReadOnlyFile, "the save file is read-only"},
    {"ReadOnlyFolder", testing::FaultyDisk::Fault::ReadOnlyFolder, "the save folder is read-only"},
    {"FullDisk", testing::FaultyDisk::Fault::Full, "the disk is full"},
};

class UnwritableSettingsDisk : public SqliteSettingsStoreTest,
                               public ::testing::WithParamInterface<UnwritableDisk> {};

TEST_P(UnwritableSettingsDisk, SaysWhyOnceAndSavesOnceTheDiskTakesWritesAgain) {
  {
    // Saved before the fault begins, so there is a file whose level must stay readable under every
    // fault.
    auto earlier = open();
    earlier->set_int("level", 4);
    earlier->flush();
  }
  // Set before open(), so the store meets the fault from its first access and not only when it
  // saves.
  testing::FaultyDisk disk(GetParam().fault);
  auto store = open();
  EXPECT_EQ(store->get_int("level", 0), 4);
  for (int coins : {10, 20, 30}) {
    store->set_int("coins", coins);
    store->flush();
  }
  EXPECT_EQ(store->save_problem(), GetParam().problem);
  EXPECT_TRUE(store->wants_flush());
  // One line for three failed flushes: a retry that fails in the same way is not logged again.
  EXPECT_EQ(sink_->lines().size(), 1u);

  // The disk recovers under the open store. The 30 is still pending, so the flush alone must save
  // it and clear the problem text.
  disk.set(testing::FaultyDisk::Fault::None);
  store->flush();
  EXPECT_EQ(store->save_problem(), "");
  EXPECT_FALSE(store->wants_flush());
  EXPECT_EQ(open()->get_int("coins", 0), 30);
}

INSTANTIATE_TEST_SUITE_P(Faults, UnwritableSettingsDisk, ::testing::ValuesIn(kUnwritableDisks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteSettingsStoreTest, ValueOverTheCapIsRefused) {
  auto store = open();
  // One byte over the cap is refused as a whole, not cut to fit; a value of exactly the cap is
  // stored and read back in full.
  store->set_string("Game1Url", std::string(SqliteSettingsStore::kMaxValueBytes + 1, 'x'));
  EXPECT_FALSE(store->has_key("Game1Url"));
  EXPECT_TRUE(sink_->contains("Setting Game1Url not stored"));
  store->set_string("Game1Url", std::string(SqliteSettingsStore::kMaxValueBytes, 'x'));
  store->flush();
  EXPECT_EQ(open()->get_string("Game1Url", "").size(),
            static_cast<size_t>(SqliteSettingsStore::kMaxValueBytes));
}

}  // namespace
}  // namespace skycar
