#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/core/log.hpp"
#include "platform/services/settings_store.hpp"
#include "platform/services/settings_values.hpp"
#include "platform/services/sqlite_settings_file.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace skycar {

// Settings kept in one SQLite file. Every value lives in memory, so reads never touch the
// disk; a flush writes what changed since the last successful flush in one transaction.
// A file the game cannot use (damaged, not a database, a table of another form, a value over
// 1 MB, written by a newer version) is reported, renamed aside and replaced by an empty one;
// the store never throws for it.
// A failed flush is reported once and its changes stay pending for the next flush. A file
// another program holds is never waited for more than a few milliseconds; the next flush tries
// again.
// A file that could not be read at start is read at a later flush. Its values then win over
// everything the game did not change: a write of the default the game read for an absent key
// is no change, and neither is writing back a value read before the file came in (a cache
// that has not seen the file yet), until the game reads that key again. What the game did
// change meanwhile goes over the file's value by the key's LateMerge rule: a reward earned
// on the default balance is added to the file's balance.
// A file damaged, removed or replaced while the game runs is set aside and the whole state in
// memory is written to a fresh one.
// `log` must outlive the store.
class SqliteSettingsStore : public SettingsStore {
 public:
  static constexpr int kLayoutVersion = sqlite_settings::kLayoutVersion;
  static constexpr int kMaxValueBytes = sqlite_settings::kMaxValueBytes;

  static std::unique_ptr<SqliteSettingsStore> open(const std::filesystem::path& file, Log& log);

  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  int get_int(std::string_view key, int fallback) const override;
  float get_float(std::string_view key, float fallback) const override;
  std::string get_string(std::string_view key, std::string_view fallback) const override;

  void set_int(std::string_view key, int value) override;
  void set_float(std::string_view key, float value) override;
  // A key or value over kMaxValueBytes is refused with an error line.
  void set_string(std::string_view key, std::string_view value) override;

  bool has_key(std::string_view key) const override;
  void delete_key(std::string_view key) override;
  void delete_all() override;

  bool wants_flush() const override { return !loaded_ || has_pending_changes(); }
  std::string save_problem() const override { return save_problem_; }
  void set_late_merge(std::string_view key, LateMerge rule) override;
  bool final_flush(std::chrono::milliseconds patience) override;

  const std::filesystem::path& file() const { return file_; }
  // False while the file could not be opened; the next flush tries again.
  bool is_open() const { return db_ != nullptr; }
  bool has_pending_changes() const { return cleared_ || !dirty_.empty(); }

 protected:
  void commit() override;

 private:
  SqliteSettingsStore(std::filesystem::path file, Log& log);

  void note_read(std::string_view key, SettingValue fallback) const;
  bool fits(std::string_view key, std::size_t value_bytes);
  void set_value(std::string_view key, SettingValue value);
  void store_value(std::string_view key, SettingValue value);
  bool is_no_change(std::string_view key, const SettingValue& value);
  std::optional<SettingValue> merged(std::string_view key, const SettingValue& held,
                                     const SettingValue& seen, const SettingValue& wanted) const;
  void note_early_write(std::string_view key);
  bool file_moved() const;
  void rewrite_whole_state();
  bool connect();
  bool open_usable_file(SettingsValues& rows);
  bool set_aside(const sqlite_settings::FileCheck& check);
  sqlite_settings::FileCheck read_rows(SettingsValues& rows);
  void merge_file_rows(const SettingsValues& rows);
  void close();
  bool write_pending();
  bool write_dirty_keys();
  void report_failure(int code, const std::string& line, std::string_view problem = {});
  void report_saved();

  std::filesystem::path file_;
  Log& log_;
  sqlite3* db_ = nullptr;
  SettingsValues values_;
  // Keys written or deleted since the last successful flush.
  std::set<std::string, std::less<>> dirty_;
  // delete_all() since the last successful flush: the file's rows are all to go.
  bool cleared_ = false;
  // The file's rows are in memory.
  bool loaded_ = false;
  // Until then: the fallback each absent key was read with.
  mutable std::map<std::string, SettingValue, std::less<>> seen_defaults_;
  // Keys whose value the late file changed, with the value the game had seen before.
  mutable std::map<std::string, SettingValue, std::less<>> stale_;
  // Until then: what the game believed a key held when it first changed it.
  std::map<std::string, SettingValue, std::less<>> early_base_;
  std::map<std::string, LateMerge, std::less<>> late_merge_;
  // The file was set aside or went away: the next file opened gets every value.
  bool whole_state_due_ = false;
  // The last write failed on bytes that are no database: worth a new connection at once.
  bool damaged_under_us_ = false;
  int busy_timeout_ms_;
  std::string last_failure_;  // logged once, until a save works again
  std::string save_problem_;
};

}  // namespace skycar
