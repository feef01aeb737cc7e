#pragma once

#include "platform/services/settings_store.hpp"
#include "platform/services/settings_values.hpp"

namespace skycar {

// Settings that live only as long as the process: tests and headless runs without a data
// folder. flush() keeps nothing but counts, so tests can check that callers flush.
class MemorySettingsStore : public SettingsStore {
 public:
  int get_int(std::string_view key, int fallback) const override;
  float get_float(std::string_view key, float fallback) const override;
  std::string get_string(std::string_view key, std::string_view fallback) const override;

  void set_int(std::string_view key, int value) override;
  void set_float(std::string_view key, float value) override;
  void set_string(std::string_view key, std::string_view value) override;

  bool has_key(std::string_view key) const override;
  void delete_key(std::string_view key) override;
  void delete_all() override;

  // Commits made: a batch's flushes count once.
  int flush_count() const { return flush_count_; }

 protected:
  void commit() override { ++flush_count_; }

 private:
  SettingsValues values_;
  int flush_count_ = 0;
};

}  // namespace skycar
