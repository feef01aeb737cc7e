/*
 * Puts a copy of SQLite's default file system in front of the real one and makes it the default.
 * Opening a file goes through the wrapper, which may refuse it or downgrade it to read-only, and
 * then hands SQLite a method table that forwards to the real file. Writes are checked against the
 * current fault on the way. The static callbacks find the installed instance through one shared
 * pointer, so only one may exist at a time.
 */
#pragma once

#include <sqlite3.h>

namespace skycar::testing {

// Makes SQLite's files fail as an unwritable disk would, whoever runs the tests (permissions
// do not stop root): while installed, every database opened through the default file system
// sees the chosen fault. Wraps the real file system; one at a time.
class FaultyDisk {
 public:
  // ReadOnlyFile opens the main database read-only, ReadOnlyFolder refuses to create the other
  // files, such as a journal, and Full lets files open but fails their writes.
  enum class Fault { None, ReadOnlyFile, ReadOnlyFolder, Full };

  explicit FaultyDisk(Fault fault = Fault::None) {
    real_ = sqlite3_vfs_find(nullptr);
    // The copy keeps the real functions for everything except opening, such as deleting and
    // checking for files.
    vfs_ = *real_;
    vfs_.zName = "faulty-disk";
    // SQLite allocates this many bytes per file: the wrapper comes first and the real file's own
    // data directly behind it.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &FaultyDisk::open;
    // Set before registering, because open reads it as soon as a database uses this file system.
    current() = this;
    fault_ = fault;
    // The 1 makes it the default, so code that opens a database without naming a file system gets
    // it.
    sqlite3_vfs_register(&vfs_, 1);
  }
  // Databases opened through it must be closed by now: their files point to the method table in
  // this object.
  ~FaultyDisk() {
    sqlite3_vfs_unregister(&vfs_);
    current() = nullptr;
  }
  // SQLite keeps the address of the registered structure, so the object must stay where it is.
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  // Full acts on the next write, even to files already open. The two read-only faults are looked
  // at only when a file is opened.
  void set(Fault fault) { fault_ = fault; }

 private:
  // The base must be the first member, since SQLite passes a pointer to it that is cast back to
  // File.
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };

  static FaultyDisk*& current() {
    static FaultyDisk* disk = nullptr;
    return disk;
  }
  static sqlite3_file* real_of(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out_flags) {
    FaultyDisk& disk = *current();
    auto* wrapper = reinterpret_cast<File*>(file);
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    // Cleared before the early returns: null methods tell SQLite that there is nothing to close
    // after a failed open.
    wrapper->base.pMethods = nullptr;
    const bool main_db = flags & SQLITE_OPEN_MAIN_DB;
    // The database itself is let through, so the failure appears only once a change needs a
    // further file.
    if (disk.fault_ == Fault::ReadOnlyFolder && !main_db && (flags & SQLITE_OPEN_CREATE))
      return SQLITE_READONLY_DIRECTORY;
    if (disk.fault_ == Fault::ReadOnlyFile && main_db) {
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = disk.real_->xOpen(disk.real_, name, wrapper->real, flags, out_flags);
    if (rc != SQLITE_OK || !wrapper->real->pMethods) return rc;
    // Every open file shares this table and each open refills it. That works because the
    // forwarding entries look up the methods of the real file they are called on.
    disk.methods_ = *wrapper->real->pMethods;
    disk.methods_.xWrite = &FaultyDisk::write;
    disk.methods_.xClose = &FaultyDisk::close;
    // Has to follow the copy above, which would otherwise overwrite the forwarding entries.
    wrapper_methods(disk);
    wrapper->base.pMethods = &disk.methods_;
    return rc;
  }

  // Every other method is the real file's, called on the real file.
  static void wrapper_methods(FaultyDisk& disk) {
    auto& m = disk.methods_;
    m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
      return real_of(f)->pMethods->xRead(real_of(f), b, n, o);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) {
      return real_of(f)->pMethods->xTruncate(real_of(f), s);
    };
    m.xSync = [](sqlite3_file* f, int fl) { return real_of(f)->pMethods->xSync(real_of(f), fl); };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) {
      return real_of(f)->pMethods->xFileSize(real_of(f), s);
    };
    m.xLock = [](sqlite3_file* f, int l) { return real_of(f)->pMethods->xLock(real_of(f), l); };
    m.xUnlock = [](sqlite3_file* f, int l) { return real_of(f)->pMethods->xUnlock(real_of(f), l); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* r) {
      return real_of(f)->pMethods->xCheckReservedLock(real_of(f), r);
    };
    m.xFileControl = [](sqlite3_file* f, int op, void* a) {
      return real_of(f)->pMethods->xFileControl(real_of(f), op, a);
    };
    m.xSectorSize = [](sqlite3_file* f) { return real_of(f)->pMethods->xSectorSize(real_of(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) {
      return real_of(f)->pMethods->xDeviceCharacteristics(real_of(f));
    };
    // Shared memory and mapping only serve WAL files, which the store does not use.
    m.iVersion = 1;
  }

  static int write(sqlite3_file* f, const void* data, int n, sqlite3_int64 offset) {
    if (current()->fault_ == Fault::Full) return SQLITE_FULL;
    return real_of(f)->pMethods->xWrite(real_of(f), data, n, offset);
  }
  static int close(sqlite3_file* f) { return real_of(f)->pMethods->xClose(real_of(f)); }

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
  Fault fault_ = Fault::None;
};

}  // namespace skycar::testing
