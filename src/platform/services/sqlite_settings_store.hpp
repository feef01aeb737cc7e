#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/core/log.hpp"
#include "platform/services/settings_store.hpp"
#include "platform/services/settings_values.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace skycar {

// Settings kept in one SQLite file. Every value lives in memory, so reads never touch the
// disk; flush() writes what changed since the last successful flush in one transaction.
// A file the game cannot use (damaged, not a database, written by a newer version) is
// reported, renamed aside and replaced by an empty one; the store never throws for it.
// A failed flush is reported and its changes stay pending for the next flush.
// `log` must outlive the store.
class SqliteSettingsStore : public SettingsStore {
 public:
  // The layout number kept in the file's user_version.
  static constexpr int kLayoutVersion = 1;

  static std::unique_ptr<SqliteSettingsStore> open(const std::filesystem::path& file, Log& log);

  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  int get_int(std::string_view key, int fallback) const override;
  float get_float(std::string_view key, float fallback) const override;
  std::string get_string(std::string_view key, std::string_view fallback) const override;

  void set_int(std::string_view key, int value) override;
  void set_float(std::string_view key, float value) override;
  void set_string(std::string_view key, std::string_view value) override;

  bool has_key(std::string_view key) const override;
  void delete_key(std::string_view key) override;
  void delete_all() override;

  void flush() override;

  const std::filesystem::path& file() const { return file_; }
  // False while the file could not be opened; the next flush tries again.
  bool is_open() const { return db_ != nullptr; }
  bool has_pending_changes() const { return cleared_ || !dirty_.empty(); }

 private:
  SqliteSettingsStore(std::filesystem::path file, Log& log);

  void set_value(std::string_view key, SettingValue value);
  bool connect();
  bool open_usable_file();
  void close();
  bool load_rows();
  void load_row(sqlite3_stmt* row);
  bool write_pending();
  bool write_dirty_keys();
  void report_sqlite_failure(std::string_view what, std::string_view consequence);

  std::filesystem::path file_;
  Log& log_;
  sqlite3* db_ = nullptr;
  SettingsValues values_;
  // Keys written or deleted since the last successful flush.
  std::set<std::string, std::less<>> dirty_;
  // delete_all() since the last successful flush: the file's rows are all to go.
  bool cleared_ = false;
};

}  // namespace skycar
