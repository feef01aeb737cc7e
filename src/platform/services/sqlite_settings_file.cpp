/*
 * Judges whether an opened SQLite file can hold the settings, and turns SQLite's result codes into
 * verdicts and messages. check_file() looks at the layout number, then the integrity, then the
 * table, and stops at the first problem. A file with layout number 0 gets its table and number in
 * one transaction. failed() reads the connection's latest error, so it must run before another
 * call on that connection replaces it.
 */
#include "platform/services/sqlite_settings_file.hpp"

#include <sqlite3.h>

#include <vector>

namespace skycar::sqlite_settings {

namespace {

FileCheck usable() {
  return {};
}

// The table must be ours exactly: a view, another key or an extra column (a NOT NULL one
// fails every write) would leave the game unable to save.
FileCheck check_table(sqlite3* db) {
  Statement type(db, "SELECT type FROM sqlite_master WHERE name = 'settings'");
  if (!type.prepared()) return failed(db);
  int rc = sqlite3_step(type.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failed(db);
  if (rc == SQLITE_DONE || column_text(type.get(), 0) != "table")
    return damaged("no settings table of the expected form");
  // pk is the column's one-based place in the primary key, or 0 outside it. The store's INSERT OR
  // REPLACE needs that key to replace a row instead of adding a second one.
  Statement columns(db, "SELECT name, pk FROM pragma_table_info('settings')");
  if (!columns.prepared()) return failed(db);
  std::vector<std::string> names;
  bool key_is_primary = false;
  while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
    names.push_back(column_text(columns.get(), 0));
    if (names.back() == "key" && sqlite3_column_int(columns.get(), 1) == 1) key_is_primary = true;
  }
  if (rc != SQLITE_DONE) return failed(db);
  // The comparison includes the order, so key, value, kind would be refused too.
  const bool ours = names == std::vector<std::string>{"key", "kind", "value"} && key_is_primary;
  return ours ? usable() : damaged("no settings table of the expected form");
}

FileCheck check_integrity(sqlite3* db) {
  Statement check(db, "PRAGMA quick_check");
  // A sound file yields the single row "ok"; otherwise the first row describes a problem and
  // becomes the reason.
  if (!check.prepared() || sqlite3_step(check.get()) != SQLITE_ROW) return failed(db);
  const std::string result = column_text(check.get(), 0);
  return result == "ok" ? usable() : damaged(result);
}

FileCheck rolled_back(sqlite3* db) {
  // The error is captured first because a successful ROLLBACK resets the connection's error code.
  FileCheck result = failed(db);
  exec(db, "ROLLBACK");
  return result;
}

FileCheck prepare_layout(sqlite3* db, int version) {
  if (version == kLayoutVersion) return check_table(db);
  if (!exec(db, "BEGIN IMMEDIATE")) return failed(db);
  // An unnumbered file may already have a table of this name, which IF NOT EXISTS leaves alone;
  // that is why check_table() still runs afterwards.
  if (!exec(db,
            "CREATE TABLE IF NOT EXISTS settings "
            "(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"))
    return rolled_back(db);
  FileCheck table = check_table(db);
  if (!table.usable()) {
    exec(db, "ROLLBACK");
    return table;
  }
  const std::string set_version = "PRAGMA user_version = " + std::to_string(kLayoutVersion);
  if (!exec(db, set_version.c_str()) || !exec(db, "COMMIT")) return rolled_back(db);
  return usable();
}

}  // namespace

// stmt_ must stay declared before rc_: its null initializer then runs before the prepare call
// stores the statement, not after it.
Statement::Statement(sqlite3* db, const char* sql)
    : rc_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

bool exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string message_of(sqlite3* db) {
  return db ? sqlite3_errmsg(db) : "out of memory";
}

// The text is fetched before its length because the fetch may convert the value, and the byte
// count must describe the converted form. A NULL gives an empty string.
std::string column_text(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, column)));
}

FileCheck damaged(std::string reason) {
  return {FileCheck::Verdict::SetAside, "is damaged (" + reason + ")", "damaged", 0};
}

FileCheck failed(sqlite3* db) {
  // The low byte of an extended code is the primary code: 267 (SQLITE_CORRUPT_VTAB) & 0xff is 11,
  // SQLITE_CORRUPT.
  const int code = sqlite3_extended_errcode(db);
  if ((code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT)
    return damaged(message_of(db));
  return {FileCheck::Verdict::Unavailable, "could not be read (" + message_of(db) + ")", "", code};
}

FileCheck check_file(sqlite3* db) {
  Statement read_version(db, "PRAGMA user_version");
  if (!read_version.prepared() || sqlite3_step(read_version.get()) != SQLITE_ROW) return failed(db);
  const int version = sqlite3_column_int(read_version.get(), 0);
  if (version < 0) return damaged("unknown layout " + std::to_string(version));
  // Tested before anything that could write, so a file with layout 2 is set aside unchanged under
  // the tag "newer" when this code knows only layout 1.
  if (version > kLayoutVersion) {
    return {FileCheck::Verdict::SetAside,
            "was written by a newer version of the game (layout " + std::to_string(version) +
                ", this version reads up to " + std::to_string(kLayoutVersion) + ")",
            "newer", 0};
  }
  FileCheck integrity = check_integrity(db);
  if (!integrity.usable()) return integrity;
  return prepare_layout(db, version);
}

std::string reason_for_player(int extended_code, std::string_view message) {
  // Compared in full first, because its low byte is SQLITE_READONLY and the switch would blame the
  // file instead of the folder.
  if (extended_code == SQLITE_READONLY_DIRECTORY) return "the save folder is read-only";
  switch (extended_code & 0xff) {
    case SQLITE_READONLY:
      return "the save file is read-only";
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_CANTOPEN:
      return "the save file cannot be opened";
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "the save file may not be written";
    case SQLITE_IOERR:
      return "the disk reported an error";
    default:
      return std::string(message);
  }
}

// Masking also catches extended forms, such as 517 (SQLITE_BUSY_SNAPSHOT), whose low byte is 5,
// SQLITE_BUSY.
bool is_busy(int extended_code) {
  return (extended_code & 0xff) == SQLITE_BUSY || (extended_code & 0xff) == SQLITE_LOCKED;
}

}  // namespace skycar::sqlite_settings
