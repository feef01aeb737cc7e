#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace skycar {

// The persistent key-value store of the player's progress and options.
// Keys are typed: reading a key that holds another type returns the fallback, as if it were
// absent. Writes take effect in memory at once; flush() makes them durable.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual int get_int(std::string_view key, int fallback) const = 0;
  virtual float get_float(std::string_view key, float fallback) const = 0;
  virtual std::string get_string(std::string_view key, std::string_view fallback) const = 0;

  virtual void set_int(std::string_view key, int value) = 0;
  virtual void set_float(std::string_view key, float value) = 0;
  virtual void set_string(std::string_view key, std::string_view value) = 0;

  virtual bool has_key(std::string_view key) const = 0;
  virtual void delete_key(std::string_view key) = 0;
  virtual void delete_all() = 0;

  // Makes every write so far durable, in one transaction. Inside a SettingsBatch it waits for
  // the batch's end, so changes that belong together are kept or lost together.
  void flush();

  // True while writes wait to be made durable, or the store still waits to reach its file:
  // a flush has work to do.
  virtual bool wants_flush() const { return false; }
  // Why progress cannot be saved, in words for the player ("the disk is full"); empty while
  // saving works or has not been tried.
  virtual std::string save_problem() const { return {}; }

  // How a change the game made before the store could read its file (another program held it)
  // is applied to what the file turns out to hold. Replace: the change wins. Add: what the
  // game added or took away is applied to the file's value (a balance). Max: the larger wins
  // (progress). Add and Max apply to whole numbers only.
  enum class LateMerge { Replace, Add, Max };
  virtual void set_late_merge(std::string_view /*key*/, LateMerge /*rule*/) {}

  // The last flush, as the game ends: a file another program holds is waited for up to
  // `patience`. True when every change is durable; otherwise save_problem() says why.
  virtual bool final_flush(std::chrono::milliseconds patience);

 protected:
  virtual void commit() = 0;

 private:
  friend class SettingsBatch;
  int batch_depth_ = 0;
  bool flush_waiting_ = false;
};

// Changes that belong together (a purchase: the coins and the unlocked list). Flushes asked for
// while a batch is open wait; the outermost batch's end commits them in one transaction.
class SettingsBatch {
 public:
  explicit SettingsBatch(SettingsStore& store) : store_(store) { ++store_.batch_depth_; }
  ~SettingsBatch();
  SettingsBatch(const SettingsBatch&) = delete;
  SettingsBatch& operator=(const SettingsBatch&) = delete;

 private:
  SettingsStore& store_;
};

}  // namespace skycar
