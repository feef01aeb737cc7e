#include "platform/services/sqlite_settings_store.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "platform/services/set_aside_file.hpp"

namespace skycar {

namespace fs = std::filesystem;
using namespace sqlite_settings;

namespace {

// A frame never waits long for another program holding the file; the store tries again on a
// later flush.
constexpr int kBusyTimeoutMs = 5;
constexpr const char* kBusyProblem = "another program keeps the save file busy";
// The largest row: a largest key and value with room for the rest.
constexpr int kMaxRowBytes = 2 * kMaxValueBytes + 64;

// These numbers are stored in the file and must equal the indexes of SettingValue's alternatives,
// since bind_value() writes the index and column_value() reads it back as a Kind.
enum class Kind { Int = 0, Float = 1, Text = 2 };

constexpr const char* kInMemory = "keeping settings in memory until a flush can write them";

// Expects a row of read_rows()'s SELECT, where column 2 is the value, and a kind already checked
// to be in range.
SettingValue column_value(sqlite3_stmt* row, Kind kind) {
  switch (kind) {
    case Kind::Int:
      return static_cast<int>(sqlite3_column_int64(row, 2));
    case Kind::Float:
      // SQLite keeps a NaN as NULL.
      if (sqlite3_column_type(row, 2) == SQLITE_NULL)
        return std::numeric_limits<float>::quiet_NaN();
      return static_cast<float>(sqlite3_column_double(row, 2));
    case Kind::Text:
      break;
  }
  return column_text(row, 2);
}

// Fills parameters 2 and 3 of the upsert. SQLITE_OK is 0, so the combined rc stays 0 only if each
// bind succeeds. Text is bound without a copy, so the value must stay unchanged until the
// statement has been stepped.
bool bind_value(sqlite3_stmt* statement, const SettingValue& value) {
  const int kind = static_cast<int>(value.index());
  int rc = sqlite3_bind_int(statement, 2, kind);
  if (const int* number = std::get_if<int>(&value)) {
    rc |= sqlite3_bind_int(statement, 3, *number);
  } else if (const float* real = std::get_if<float>(&value)) {
    rc |= sqlite3_bind_double(statement, 3, *real);
  } else {
    const std::string& text = std::get<std::string>(value);
    rc |=
        sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  return rc == SQLITE_OK;
}

bool too_long(sqlite3_stmt* row, int column) {
  // Exactly kMaxValueBytes still passes, the same bound as in fits(), so whatever a setter accepts
  // can be read back.
  return sqlite3_column_bytes(row, column) > kMaxValueBytes;
}

FileCheck too_large() {
  return damaged("a stored value is larger than " + std::to_string(kMaxValueBytes / (1 << 20)) +
                 " MB");
}

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::open(const fs::path& file, Log& log) {
  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(file, log));
  // The result is ignored on purpose: without a file the store works from memory, and
  // wants_flush() stays true until the rows have been loaded.
  store->connect();
  return store;
}

SqliteSettingsStore::SqliteSettingsStore(fs::path file, Log& log)
    : file_(std::move(file)), log_(log), busy_timeout_ms_(kBusyTimeoutMs) {}

SqliteSettingsStore::~SqliteSettingsStore() {
  close();
}

int SqliteSettingsStore::get_int(std::string_view key, int fallback) const {
  note_read(key, fallback);
  return values_.get_int(key, fallback);
}

float SqliteSettingsStore::get_float(std::string_view key, float fallback) const {
  note_read(key, fallback);
  return values_.get_float(key, fallback);
}

std::string SqliteSettingsStore::get_string(std::string_view key, std::string_view fallback) const {
  note_read(key, std::string(fallback));
  return values_.get_string(key, fallback);
}

// The game now knows the key's value; until the file is in, an absent key's fallback is what
// the game believes it holds.
void SqliteSettingsStore::note_read(std::string_view key, SettingValue fallback) const {
  // The read hands out the current value, so a later write of the old one is a real choice and
  // must no longer be dropped.
  if (!stale_.empty()) {
    if (auto it = stale_.find(key); it != stale_.end()) stale_.erase(it);
  }
  if (!loaded_ && !values_.contains(key))
    seen_defaults_.insert_or_assign(std::string(key), fallback);
}

void SqliteSettingsStore::set_int(std::string_view key, int value) {
  if (fits(key, 0)) set_value(key, value);
}

void SqliteSettingsStore::set_float(std::string_view key, float value) {
  if (fits(key, 0)) set_value(key, value);
}

void SqliteSettingsStore::set_string(std::string_view key, std::string_view value) {
  if (fits(key, value.size())) set_value(key, std::string(value));
}

// A refused write leaves the key's previous value in place. The log line shows at most the first
// 64 bytes of the key, which may itself be the oversized part.
bool SqliteSettingsStore::fits(std::string_view key, std::size_t value_bytes) {
  constexpr auto limit = static_cast<std::size_t>(kMaxValueBytes);
  if (key.size() <= limit && value_bytes <= limit) return true;
  log_.error("Setting " + std::string(key.substr(0, 64)) +
             " not stored: " + std::to_string(std::max(key.size(), value_bytes)) +
             " bytes, more than the " + std::to_string(limit) + " a key or value may hold");
  return false;
}

bool SqliteSettingsStore::has_key(std::string_view key) const {
  // Asking for the key counts as reading it, so its stale mark goes. There is no fallback to
  // remember here.
  if (!stale_.empty()) stale_.erase(std::string(key));
  return values_.contains(key);
}

void SqliteSettingsStore::delete_key(std::string_view key) {
  values_.erase(key);
  dirty_.emplace(key);
  stale_.erase(std::string(key));
  early_base_.erase(std::string(key));
}

void SqliteSettingsStore::delete_all() {
  values_.clear();
  dirty_.clear();
  stale_.clear();
  seen_defaults_.clear();
  early_base_.clear();
  cleared_ = true;
}

void SqliteSettingsStore::set_late_merge(std::string_view key, LateMerge rule) {
  late_merge_.insert_or_assign(std::string(key), rule);
}

// A key the late file changed under the game takes the game's next change by the key's rule,
// measured from what the game had seen; the game's view then moves on to what it wrote.
void SqliteSettingsStore::set_value(std::string_view key, SettingValue value) {
  if (auto stale = stale_.find(key); stale != stale_.end() && !(stale->second == value)) {
    const SettingValue* held = values_.find(key);
    if (auto combined = held ? merged(key, *held, stale->second, value) : std::nullopt) {
      stale->second = std::move(value);
      store_value(key, std::move(*combined));
      return;
    }
  }
  if (is_no_change(key, value)) return;
  if (!loaded_) note_early_write(key);
  store_value(key, std::move(value));
}

void SqliteSettingsStore::store_value(std::string_view key, SettingValue value) {
  if (const SettingValue* now = values_.find(key); now && *now == value) return;
  values_.set(key, std::move(value));
  dirty_.emplace(key);
}

// What the key holds after the game changed `seen` into `wanted` while it held `held`; none
// for a key replaced outright.
std::optional<SettingValue> SqliteSettingsStore::merged(std::string_view key,
                                                        const SettingValue& held,
                                                        const SettingValue& seen,
                                                        const SettingValue& wanted) const {
  auto rule = late_merge_.find(key);
  if (rule == late_merge_.end() || rule->second == LateMerge::Replace) return std::nullopt;
  const int* h = std::get_if<int>(&held);
  const int* s = std::get_if<int>(&seen);
  const int* w = std::get_if<int>(&wanted);
  if (!h || !s || !w) return std::nullopt;
  if (rule->second == LateMerge::Max) return std::max(*h, *w);
  const long long sum = static_cast<long long>(*h) + *w - *s;
  return static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The first change of a key before the file came in: remember what the game changed it from.
void SqliteSettingsStore::note_early_write(std::string_view key) {
  if (early_base_.count(key)) return;
  if (const SettingValue* now = values_.find(key)) {
    early_base_.emplace(std::string(key), *now);
  } else if (auto seen = seen_defaults_.find(key); seen != seen_defaults_.end()) {
    early_base_.emplace(std::string(key), seen->second);
  }
}

// Writing what the key already holds changes nothing, and neither does writing back what the
// game read before the file came in. A default read back before then is kept in memory but
// leaves the file's value, once it comes, in charge.
bool SqliteSettingsStore::is_no_change(std::string_view key, const SettingValue& value) {
  const SettingValue* now = values_.find(key);
  if (now && *now == value) return true;
  if (auto it = stale_.find(key); it != stale_.end()) {
    // The game still believes its old copy until it writes something else or reads the key.
    if (it->second == value) return true;
    stale_.erase(it);
  }
  if (loaded_ || now) return false;
  auto seen = seen_defaults_.find(key);
  if (seen == seen_defaults_.end() || !(seen->second == value)) return false;
  values_.set(key, value);
  return true;
}

void SqliteSettingsStore::commit() {
  if (db_ && file_moved()) {
    log_.error("Settings file " + file_.string() +
               " was removed or replaced while the game ran; writing the whole progress to a "
               "new one");
    close();
    whole_state_due_ = true;
  }
  // A failure that dropped the connection (a file damaged under it) gets one new connection.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!db_ && !connect()) return;
    if (!has_pending_changes()) return;
    if (write_pending()) {
      dirty_.clear();
      cleared_ = false;
      report_saved();
      return;
    }
    if (!std::exchange(damaged_under_us_, false)) return;  // the next flush tries again
  }
}

bool SqliteSettingsStore::connect() {
  const fs::path folder = file_.parent_path();
  std::error_code error;
  if (!folder.empty()) fs::create_directories(folder, error);
  if (error) {
    report_failure(0,
                   "Could not create the settings folder " + folder.string() + " (" +
                       error.message() + "); " + kInMemory,
                   "the save folder cannot be created (" + error.message() + ")");
    return false;
  }
  SettingsValues rows;
  if (!open_usable_file(rows)) return false;
  merge_file_rows(rows);
  if (std::exchange(whole_state_due_, false)) rewrite_whole_state();
  return true;
}

// The game holds every value: a new file must get all of them, not only the latest changes.
void SqliteSettingsStore::rewrite_whole_state() {
  for (const auto& [key, value] : values_.entries()) dirty_.insert(key);
}

bool SqliteSettingsStore::file_moved() const {
  int moved = 0;
  return sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
         moved != 0;
}

bool SqliteSettingsStore::open_usable_file(SettingsValues& rows) {
  // A second round opens the fresh file that replaces one set aside.
  for (int round = 0; round < 2; ++round) {
    const int rc =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      const int code = db_ ? sqlite3_extended_errcode(db_) : rc;
      report_failure(code, "Could not open settings file " + file_.string() + " (" +
                               message_of(db_) + "); " + kInMemory);
      close();
      return false;
    }
    sqlite3_busy_timeout(db_, busy_timeout_ms_);
    sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, kMaxRowBytes);
    FileCheck check = check_file(db_);
    if (check.usable()) check = read_rows(rows);
    if (check.usable()) return true;
    rows.clear();
    if (check.verdict == FileCheck::Verdict::Unavailable) {
      report_failure(check.code,
                     "Settings file " + file_.string() + " " + check.problem + "; " + kInMemory);
      close();
      return false;
    }
    close();
    if (!set_aside(check)) return false;
  }
  return false;
}

bool SqliteSettingsStore::set_aside(const FileCheck& check) {
  std::error_code error;
  const auto aside = set_aside_file(file_, check.tag, error);
  if (!aside) {
    report_failure(0,
                   "Settings file " + file_.string() + " " + check.problem +
                       " and could not be moved aside (" + error.message() +
                       "); keeping settings in memory",
                   "the save file is damaged and cannot be moved aside");
    return false;
  }
  log_.error(
      "Settings file " + file_.string() + " " + check.problem + "; moved it to " + aside->string() +
      (loaded_ ? " and writing the whole progress to a new one" : " and starting from defaults"));
  whole_state_due_ = true;
  return true;
}

FileCheck SqliteSettingsStore::read_rows(SettingsValues& rows) {
  Statement select(db_, "SELECT key, kind, value FROM settings");
  if (!select.prepared()) return failed(db_);
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = select.get();
    // Checked before column_text() copies the data, so an oversized value is never duplicated in
    // memory.
    if (too_long(row, 0) || too_long(row, 2)) return too_large();
    const std::string key = column_text(row, 0);
    const int kind = sqlite3_column_int(row, 1);
    // Such a row is left out of memory but stays in the file until its key is written or deleted,
    // or all settings are cleared.
    if (kind < 0 || kind > static_cast<int>(Kind::Text)) {
      log_.warning("Settings file " + file_.string() + ": skipped key " + key +
                   " of unknown kind " + std::to_string(kind));
      continue;
    }
    rows.set(key, column_value(row, static_cast<Kind>(kind)));
  }
  // failed() would call this unavailable, and the same row would then stop each later attempt; as
  // damage, it gets the file replaced.
  if (rc == SQLITE_TOOBIG) return too_large();
  return rc == SQLITE_DONE ? FileCheck{} : failed(db_);
}

// The file's rows go under the changes made before it could be read, each change applied by
// its key's rule. A row that changes what the game had seen marks the key stale until the game
// reads it again.
void SqliteSettingsStore::merge_file_rows(const SettingsValues& rows) {
  if (!cleared_ && !loaded_) {
    for (const auto& [key, value] : rows.entries()) {
      if (dirty_.count(key)) {
        const SettingValue* mine = values_.find(key);
        auto base = early_base_.find(key);
        if (!mine || base == early_base_.end()) continue;
        if (auto combined = merged(key, value, base->second, *mine)) {
          stale_.insert_or_assign(key, *mine);
          values_.set(key, std::move(*combined));
        }
        continue;
      }
      const SettingValue* before = values_.find(key);
      auto seen = seen_defaults_.find(key);
      if (before && !(*before == value)) {
        stale_.insert_or_assign(key, *before);
      } else if (!before && seen != seen_defaults_.end() && !(seen->second == value)) {
        stale_.insert_or_assign(key, seen->second);
      }
      values_.set(key, value);
    }
  }
  loaded_ = true;
  seen_defaults_.clear();
  early_base_.clear();
}

bool SqliteSettingsStore::final_flush(std::chrono::milliseconds patience) {
  busy_timeout_ms_ = static_cast<int>(std::clamp<long long>(patience.count(), 0, 60'000));
  if (db_) sqlite3_busy_timeout(db_, busy_timeout_ms_);
  flush();
  busy_timeout_ms_ = kBusyTimeoutMs;
  if (db_) sqlite3_busy_timeout(db_, busy_timeout_ms_);
  if (!wants_flush()) return true;
  if (save_problem_.empty()) save_problem_ = kBusyProblem;
  return false;
}

void SqliteSettingsStore::close() {
  sqlite3_close_v2(db_);
  // The null pointer is what makes is_open() false and commit() reconnect.
  db_ = nullptr;
}

// One transaction: a failure anywhere leaves the file as it was and the changes pending.
bool SqliteSettingsStore::write_pending() {
  const bool ok = exec(db_, "BEGIN IMMEDIATE") &&
                  (!cleared_ || exec(db_, "DELETE FROM settings")) && write_dirty_keys() &&
                  exec(db_, "COMMIT");
  if (ok) return true;
  const int code = sqlite3_extended_errcode(db_);
  report_failure(code, "Could not save settings to " + file_.string() + " (" + message_of(db_) +
                           "); keeping the changes to retry at the next flush");
  exec(db_, "ROLLBACK");
  // A file that became writable again needs a new connection to be written.
  if (!is_busy(code)) close();
  damaged_under_us_ = (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
  return false;
}

bool SqliteSettingsStore::write_dirty_keys() {
  Statement upsert(db_, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)");
  Statement remove(db_, "DELETE FROM settings WHERE key = ?1");
  if (!upsert.prepared() || !remove.prepared()) return false;
  for (const std::string& key : dirty_) {
    const SettingValue* value = values_.find(key);
    sqlite3_stmt* statement = value ? upsert.get() : remove.get();
    // Both statements are reused across keys, and SQLite rejects new bindings on a statement that
    // has been stepped but not reset.
    sqlite3_reset(statement);
    // Bound without a copy: the key belongs to dirty_, which does not change during this loop.
    const bool bound = sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()),
                                         SQLITE_STATIC) == SQLITE_OK &&
                       (!value || bind_value(statement, *value));
    if (!bound || sqlite3_step(statement) != SQLITE_DONE) return false;
  }
  return true;
}

// A failure is logged when it is new, not again at every retry. Another program holding the
// file is no problem of the player's; anything else is, in the words `problem` or SQLite's.
void SqliteSettingsStore::report_failure(int code, const std::string& line,
                                         std::string_view problem) {
  // A busy file without a given problem text leaves save_problem_ as it was, so an earlier problem
  // stays visible until a save succeeds.
  if (!is_busy(code) || !problem.empty()) {
    save_problem_ = problem.empty() ? reason_for_player(code, message_of(db_)) : problem;
  }
  // Compared only after save_problem_ is updated, so a repeated failure stays out of the log yet
  // still refreshes what the player is told.
  if (line == last_failure_) return;
  log_.error(line);
  last_failure_ = line;
}

void SqliteSettingsStore::report_saved() {
  if (!last_failure_.empty()) log_.info("Settings saved to " + file_.string() + " again");
  // Forgetting the line lets the same failure be logged again if it returns after this successful
  // save.
  last_failure_.clear();
  save_problem_.clear();
}

}  // namespace skycar
