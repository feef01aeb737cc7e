/*
 * Opens a second SQLite connection to a file and runs the caller's begin statement on it, so a
 * test can meet a transaction held elsewhere.
 */
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace skycar::testing {

// Another program's transaction on the file, held until release().
class ForeignLock {
 public:
  ForeignLock(const std::filesystem::path& file, const char* begin) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, begin, nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~ForeignLock() { release(); }
  void release() {
    // A null handle makes a second call, such as the destructor's, do nothing.
    if (!db_) return;
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace skycar::testing
