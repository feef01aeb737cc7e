#include "platform/services/sqlite_settings_store.hpp"

#include <sqlite3.h>

#include <limits>
#include <string>
#include <system_error>

#include "platform/services/set_aside_file.hpp"

namespace skycar {

namespace fs = std::filesystem;

namespace {

// Another copy of the game may hold the file for a moment.
constexpr int kBusyTimeoutMs = 1000;

enum class Kind { Int = 0, Float = 1, Text = 2 };

// Owns one prepared statement.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : rc_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool prepared() const { return rc_ == SQLITE_OK; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

bool exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string message_of(sqlite3* db) {
  return db ? sqlite3_errmsg(db) : "out of memory";
}

// What opening found in the file.
struct FileCheck {
  enum class Verdict { Usable, SetAside, Unavailable } verdict = Verdict::Usable;
  std::string problem;  // "is damaged (...)": completes "Settings file X ..."
  const char* tag = "damaged";
};

FileCheck usable() {
  return {};
}

FileCheck damaged(std::string reason) {
  return {FileCheck::Verdict::SetAside, "is damaged (" + reason + ")", "damaged"};
}

// A failed read is the file's fault only when SQLite says the bytes are wrong; anything else
// (I/O, locks, permissions) may pass, so the file is left alone.
FileCheck failed(sqlite3* db) {
  const int code = sqlite3_errcode(db);
  if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) return damaged(message_of(db));
  return {FileCheck::Verdict::Unavailable, "could not be read (" + message_of(db) + ")", ""};
}

FileCheck check_integrity(sqlite3* db) {
  Statement check(db, "PRAGMA quick_check");
  if (!check.prepared() || sqlite3_step(check.get()) != SQLITE_ROW) return failed(db);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  const std::string result = text ? text : "";
  return result == "ok" ? usable() : damaged(result);
}

bool has_expected_table(sqlite3* db) {
  Statement probe(db, "SELECT key, kind, value FROM settings LIMIT 0");
  return probe.prepared();
}

// Gives a new file our table and layout number, or checks an existing one's table.
FileCheck prepare_layout(sqlite3* db, int version) {
  if (version == SqliteSettingsStore::kLayoutVersion) {
    return has_expected_table(db) ? usable() : damaged("no settings table of the expected form");
  }
  if (!exec(db, "BEGIN IMMEDIATE")) return failed(db);
  if (!exec(db,
            "CREATE TABLE IF NOT EXISTS settings "
            "(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")) {
    FileCheck result = failed(db);
    exec(db, "ROLLBACK");
    return result;
  }
  if (!has_expected_table(db)) {
    exec(db, "ROLLBACK");
    return damaged("a settings table of another form");
  }
  const std::string set_version =
      "PRAGMA user_version = " + std::to_string(SqliteSettingsStore::kLayoutVersion);
  if (!exec(db, set_version.c_str()) || !exec(db, "COMMIT")) {
    FileCheck result = failed(db);
    exec(db, "ROLLBACK");
    return result;
  }
  return usable();
}

FileCheck check_file(sqlite3* db) {
  Statement read_version(db, "PRAGMA user_version");
  if (!read_version.prepared() || sqlite3_step(read_version.get()) != SQLITE_ROW) return failed(db);
  const int version = sqlite3_column_int(read_version.get(), 0);
  if (version < 0) return damaged("unknown layout " + std::to_string(version));
  if (version > SqliteSettingsStore::kLayoutVersion) {
    return {FileCheck::Verdict::SetAside,
            "was written by a newer version of the game (layout " + std::to_string(version) +
                ", this version reads up to " +
                std::to_string(SqliteSettingsStore::kLayoutVersion) + ")",
            "newer"};
  }
  FileCheck integrity = check_integrity(db);
  if (integrity.verdict != FileCheck::Verdict::Usable) return integrity;
  return prepare_layout(db, version);
}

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
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
  return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 2)));
}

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

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::open(const fs::path& file, Log& log) {
  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(file, log));
  store->connect();
  return store;
}

SqliteSettingsStore::SqliteSettingsStore(fs::path file, Log& log)
    : file_(std::move(file)), log_(log) {}

SqliteSettingsStore::~SqliteSettingsStore() {
  close();
}

int SqliteSettingsStore::get_int(std::string_view key, int fallback) const {
  return values_.get_int(key, fallback);
}

float SqliteSettingsStore::get_float(std::string_view key, float fallback) const {
  return values_.get_float(key, fallback);
}

std::string SqliteSettingsStore::get_string(std::string_view key, std::string_view fallback) const {
  return values_.get_string(key, fallback);
}

void SqliteSettingsStore::set_int(std::string_view key, int value) {
  set_value(key, value);
}

void SqliteSettingsStore::set_float(std::string_view key, float value) {
  set_value(key, value);
}

void SqliteSettingsStore::set_string(std::string_view key, std::string_view value) {
  set_value(key, std::string(value));
}

bool SqliteSettingsStore::has_key(std::string_view key) const {
  return values_.contains(key);
}

void SqliteSettingsStore::delete_key(std::string_view key) {
  values_.erase(key);
  dirty_.emplace(key);
}

void SqliteSettingsStore::delete_all() {
  values_.clear();
  dirty_.clear();
  cleared_ = true;
}

void SqliteSettingsStore::set_value(std::string_view key, SettingValue value) {
  values_.set(key, std::move(value));
  dirty_.emplace(key);
}

void SqliteSettingsStore::flush() {
  if (!has_pending_changes()) return;
  if (!db_ && !connect()) return;
  if (write_pending()) {
    dirty_.clear();
    cleared_ = false;
  }
}

bool SqliteSettingsStore::connect() {
  const fs::path folder = file_.parent_path();
  std::error_code error;
  if (!folder.empty()) fs::create_directories(folder, error);
  if (error) {
    log_.error("Could not create the settings folder " + folder.string() + " (" + error.message() +
               "); keeping settings in memory until a flush can write them");
    return false;
  }
  if (!open_usable_file()) return false;
  if (load_rows()) return true;
  report_sqlite_failure("Could not read settings from",
                        "keeping settings in memory until a flush can write them");
  close();
  return false;
}

bool SqliteSettingsStore::open_usable_file() {
  // A second round opens the fresh file that replaces one set aside.
  for (int round = 0; round < 2; ++round) {
    const int rc =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      log_.error("Could not open settings file " + file_.string() + " (" + message_of(db_) +
                 "); keeping settings in memory until a flush can write them");
      close();
      return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    const FileCheck check = check_file(db_);
    if (check.verdict == FileCheck::Verdict::Usable) return true;
    close();
    if (check.verdict == FileCheck::Verdict::Unavailable) {
      log_.error("Settings file " + file_.string() + " " + check.problem +
                 "; keeping settings in memory until a flush can write them");
      return false;
    }
    std::error_code error;
    const auto aside = set_aside_file(file_, check.tag, error);
    if (!aside) {
      log_.error("Settings file " + file_.string() + " " + check.problem +
                 " and could not be moved aside (" + error.message() +
                 "); keeping settings in memory");
      return false;
    }
    log_.error("Settings file " + file_.string() + " " + check.problem + "; moved it to " +
               aside->string() + " and starting from defaults");
  }
  return false;
}

void SqliteSettingsStore::close() {
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Brings the file's rows into memory under any changes made before the file could be opened.
bool SqliteSettingsStore::load_rows() {
  if (cleared_) return true;
  Statement rows(db_, "SELECT key, kind, value FROM settings");
  if (!rows.prepared()) return false;
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) load_row(rows.get());
  return rc == SQLITE_DONE;
}

void SqliteSettingsStore::load_row(sqlite3_stmt* row) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
  const std::string key(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
  if (dirty_.count(key)) return;
  const int kind = sqlite3_column_int(row, 1);
  if (kind < 0 || kind > static_cast<int>(Kind::Text)) {
    log_.warning("Settings file " + file_.string() + ": skipped key " + key + " of unknown kind " +
                 std::to_string(kind));
    return;
  }
  values_.set(key, column_value(row, static_cast<Kind>(kind)));
}

// One transaction: a failure anywhere leaves the file as it was and the changes pending.
bool SqliteSettingsStore::write_pending() {
  const bool ok = exec(db_, "BEGIN IMMEDIATE") &&
                  (!cleared_ || exec(db_, "DELETE FROM settings")) && write_dirty_keys() &&
                  exec(db_, "COMMIT");
  if (!ok) {
    report_sqlite_failure("Could not save settings to",
                          "keeping the changes to retry at the next flush");
    exec(db_, "ROLLBACK");
  }
  return ok;
}

bool SqliteSettingsStore::write_dirty_keys() {
  Statement upsert(db_, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)");
  Statement remove(db_, "DELETE FROM settings WHERE key = ?1");
  if (!upsert.prepared() || !remove.prepared()) return false;
  for (const std::string& key : dirty_) {
    const SettingValue* value = values_.find(key);
    sqlite3_stmt* statement = value ? upsert.get() : remove.get();
    sqlite3_reset(statement);
    const bool bound = sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()),
                                         SQLITE_STATIC) == SQLITE_OK &&
                       (!value || bind_value(statement, *value));
    if (!bound || sqlite3_step(statement) != SQLITE_DONE) return false;
  }
  return true;
}

void SqliteSettingsStore::report_sqlite_failure(std::string_view what,
                                                std::string_view consequence) {
  log_.error(std::string(what) + " " + file_.string() + " (" + message_of(db_) + "); " +
             std::string(consequence));
}

}  // namespace skycar
