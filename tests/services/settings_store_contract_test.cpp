// The behaviour every SettingsStore shares, run against each implementation. The SQLite store
// runs twice: once reading its memory, once reading back through a flush and a reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string_view>
#include <variant>

#include "platform/core/log.hpp"
#include "platform/services/memory_settings_store.hpp"
#include "platform/services/settings_paths.hpp"
#include "platform/services/sqlite_settings_store.hpp"
#include "support/scratch_dir.hpp"

namespace skycar {
namespace {

// One row of the parameter table. The name becomes the last part of the test's name, and make may
// be called twice on the same folder within a test, the second time to read back what the first
// store left there.
struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<SettingsStore>(const std::filesystem::path& dir, Log& log)> make;
  bool reopen;  // read back after flush and reopen
};

const StoreKind kStoreKinds[] = {
    {"Memory", [](const auto&, Log&) { return std::make_unique<MemorySettingsStore>(); }, false},
    {"Sqlite",
     [](const auto& dir, Log& log) { return SqliteSettingsStore::open(settings_file(dir), log); },
     false},
    {"SqliteReopened",
     [](const auto& dir, Log& log) { return SqliteSettingsStore::open(settings_file(dir), log); },
     true},
};

class SettingsStoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  SettingsStoreContract() {
    log_.add_sink(sink_);
    store_ = GetParam().make(dir_.path(), log_);
  }
  // A store that logs anything fails the test, even if its values were right. The streamed
  // lines()[0] is evaluated only when the expectation fails, so it is not reached on an empty
  // list. This body runs before store_ is destroyed, so lines logged by the store's own destructor
  // are not seen here.
  ~SettingsStoreContract() override {
    EXPECT_TRUE(sink_->lines().empty()) << sink_->lines()[0].text;
  }

  // The point where a test starts reading what it wrote.
  SettingsStore& written() {
    if (GetParam().reopen) {
      // The flush has to come first, since destroying a store does not save its changes. The old
      // store is gone before the new one opens the file, so what is read afterwards can come only
      // from disk. A reference from an earlier call to written() dangles after this.
      store_->flush();
      store_.reset();
      store_ = GetParam().make(dir_.path(), log_);
    }
    return *store_;
  }

  // Declared first so that the folder outlives store_, which is destroyed before the log and the
  // folder it uses.
  testing::ScratchDir dir_;
  Log log_;
  std::shared_ptr<CapturingSink> sink_ = std::make_shared<CapturingSink>();
  std::unique_ptr<SettingsStore> store_;
};

TEST_P(SettingsStoreContract, AbsentKeysReadAsTheirFallback) {
  SettingsStore& store = written();
  EXPECT_FALSE(store.has_key("coins"));
  EXPECT_EQ(store.get_int("coins", -1), -1);
  EXPECT_EQ(store.get_float("senstivity", 3.0f), 3.0f);
  EXPECT_EQ(store.get_string("BundleId", "none"), "none");
}

using namespace std::literals;

// The key is a string_view with its own length, which lets the table hold a key with a NUL in the
// middle.
struct Value {
  std::string_view key;
  std::variant<int, float, std::string> value;
};

// Edge values of each type, and keys that would break SQL built from text.
const Value kValues[] = {
    {"coins", 1250},
    {"Guns", -1},
    {"max", std::numeric_limits<int>::max()},
    {"min", std::numeric_limits<int>::min()},
    {"SoundVolume", 0.25f},
    {"tiny", std::numeric_limits<float>::denorm_min()},
    {"huge", -std::numeric_limits<float>::infinity()},
    {"empty", std::string()},
    {"Game3Url", std::string("https://example.com/a?b='c'&d=\"e\"")},
    {"unicode", std::string("Fl\xc3\xbcgel \xe2\x9c\x88")},
    {"with\0nul"sv, std::string("a\0b", 3)},
    {"'; DROP TABLE settings; --", std::string("still here")},
    {"", 7},
};

void write(SettingsStore& store, const Value& v) {
  // The variant holds one type at a time, so one of these three branches runs.
  if (const int* i = std::get_if<int>(&v.value)) store.set_int(v.key, *i);
  if (const float* f = std::get_if<float>(&v.value)) store.set_float(v.key, *f);
  if (const auto* s = std::get_if<std::string>(&v.value)) store.set_string(v.key, *s);
}

void expect_holds(const SettingsStore& store, const Value& v) {
  SCOPED_TRACE(v.key);
  EXPECT_TRUE(store.has_key(v.key));
  std::visit(
      [&](const auto& expected) {
        using T = std::decay_t<decltype(expected)>;
        // The fallbacks 0 and "x" occur nowhere in kValues, so a getter that wrongly returned its
        // fallback could not pass for the stored value.
        if constexpr (std::is_same_v<T, int>) {
          EXPECT_EQ(store.get_int(v.key, 0), expected);
        } else if constexpr (std::is_same_v<T, float>) {
          EXPECT_EQ(store.get_float(v.key, 0), expected);
        } else {
          EXPECT_EQ(store.get_string(v.key, "x"), expected);
        }
      },
      v.value);
}

TEST_P(SettingsStoreContract, ReadsBackEveryWrittenValue) {
  for (const Value& v : kValues) write(*store_, v);
  SettingsStore& store = written();
  for (const Value& v : kValues) expect_holds(store, v);
}

TEST_P(SettingsStoreContract, LaterWritesReplaceEarlierOnes) {
  store_->set_int("coins", 10);
  store_->set_int("coins", 20);
  store_->set_string("link", "a");
  // In the reopened run "a" is already in the file here, so "b" has to replace a saved row and not
  // just a pending change. The second written() then saves and reads that replacement.
  written().set_string("link", "b");
  SettingsStore& store = written();
  EXPECT_EQ(store.get_int("coins", 0), 20);
  EXPECT_EQ(store.get_string("link", ""), "b");
}

TEST_P(SettingsStoreContract, NanSurvives) {
  store_->set_float("nan", std::numeric_limits<float>::quiet_NaN());
  // NaN compares unequal to itself, so equality could not check this.
  EXPECT_TRUE(std::isnan(written().get_float("nan", 0)));
}

// Every pair of distinct types: the key reads as absent through the other getters.
TEST_P(SettingsStoreContract, ReadingAnotherTypeReturnsTheFallback) {
  store_->set_int("i", 5);
  store_->set_float("f", 5.5f);
  store_->set_string("s", "5");
  SettingsStore& store = written();
  EXPECT_EQ(store.get_float("i", -1.0f), -1.0f);
  EXPECT_EQ(store.get_string("i", "fallback"), "fallback");
  EXPECT_EQ(store.get_int("f", -1), -1);
  EXPECT_EQ(store.get_string("f", "fallback"), "fallback");
  EXPECT_EQ(store.get_int("s", -1), -1);
  EXPECT_EQ(store.get_float("s", -1.0f), -1.0f);
}

TEST_P(SettingsStoreContract, WritingAnotherTypeChangesTheKeysType) {
  store_->set_int("level", 3);
  // When reopened, the key is already saved as an int; the string must take over that row, type
  // included.
  written().set_string("level", "three");
  SettingsStore& store = written();
  EXPECT_EQ(store.get_int("level", -1), -1);
  EXPECT_EQ(store.get_string("level", ""), "three");
}

TEST_P(SettingsStoreContract, DeleteKeyRemovesOnlyThatKey) {
  store_->set_int("coins", 5);
  store_->set_int("Ammo", 9);
  written().delete_key("coins");
  // Deleting a key that was never written does nothing and logs nothing. After written(), store_
  // is already the new store, so both deletions reach the same object.
  store_->delete_key("never-written");
  SettingsStore& store = written();
  EXPECT_FALSE(store.has_key("coins"));
  EXPECT_EQ(store.get_int("coins", 0), 0);
  EXPECT_EQ(store.get_int("Ammo", 0), 9);
}

TEST_P(SettingsStoreContract, DeleteAllRemovesEveryKeyAndLaterWritesStay) {
  for (const Value& v : kValues) write(*store_, v);
  // In the reopened run the table's values are on disk by now while "level" is still pending, so
  // delete_all() has to clear both kinds. "levelUnlock" is written after it and must not be swept
  // away when the flush carries out the deletion.
  written().set_int("level", 4);
  store_->delete_all();
  store_->set_int("levelUnlock", 2);
  SettingsStore& store = written();
  for (const Value& v : kValues) EXPECT_FALSE(store.has_key(v.key)) << v.key;
  EXPECT_FALSE(store.has_key("level"));
  EXPECT_EQ(store.get_int("levelUnlock", 1), 2);
}

// The generator gives names such as Stores/SettingsStoreContract.NanSurvives/Sqlite; the test
// framework accepts only letters, digits and underscores in that last part.
INSTANTIATE_TEST_SUITE_P(Stores, SettingsStoreContract, ::testing::ValuesIn(kStoreKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MemorySettingsStore, CountsFlushes) {
  MemorySettingsStore store;
  store.set_int("coins", 1);
  store.flush();
  store.flush();
  EXPECT_EQ(store.flush_count(), 2);
  EXPECT_EQ(store.get_int("coins", 0), 1);
}

}  // namespace
}  // namespace skycar
