#pragma once

#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace skycar {

// Small pieces the SQLite settings store is built from: statements, and what opening a file
// found in it.
namespace sqlite_settings {

// The layout number kept in the file's user_version.
inline constexpr int kLayoutVersion = 1;
// The largest key or text value kept; a file holding a larger one counts as damaged, so a
// stray huge value can never fill the game's memory.
inline constexpr int kMaxValueBytes = 1 << 20;

// Owns one prepared statement.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool prepared() const { return rc_ == 0; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

bool exec(sqlite3* db, const char* sql);
std::string message_of(sqlite3* db);
std::string column_text(sqlite3_stmt* row, int column);

// What opening found in the file.
struct FileCheck {
  enum class Verdict { Usable, SetAside, Unavailable } verdict = Verdict::Usable;
  std::string problem;  // "is damaged (...)": completes "Settings file X ..."
  const char* tag = "damaged";
  int code = 0;  // SQLite's extended result code when unavailable

  bool usable() const { return verdict == Verdict::Usable; }
};

FileCheck damaged(std::string reason);
// A failed read is the file's fault only when SQLite says the bytes are wrong; anything else
// (I/O, locks, permissions) may pass, so the file is left alone.
FileCheck failed(sqlite3* db);

// Checks the layout number, the file's integrity and the settings table, and gives a new file
// our table and layout number.
FileCheck check_file(sqlite3* db);

// Why saving fails, in words for the player.
std::string reason_for_player(int extended_code, std::string_view message);
// Another program holds the file for now: try again later, nothing for the player to do.
bool is_busy(int extended_code);

}  // namespace sqlite_settings
}  // namespace skycar
