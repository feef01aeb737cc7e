#pragma once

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

  virtual void flush() = 0;
};

}  // namespace skycar
