#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/assets.hpp"

namespace skycar::content {

// One value of a game data file with where it came from, so that every read can say which file
// and key held something other than what the game expects. Reading a missing required key or
// a value of the wrong type throws AssetError ("vehicles.json: vehicles[0].ground.max_speed:
// expected a number, found text \"28\""); an optional key that is absent gives the fallback.
class AssetReader {
 public:
  AssetReader(const nlohmann::json& value, std::string file, std::string path = {});

  // The value under `key` of this object; absent keys read as missing.
  AssetReader operator[](std::string_view key) const;
  bool has(std::string_view key) const;
  bool present() const { return value_ != nullptr && !value_->is_null(); }
  // The key is in the file, null or not.
  bool given() const { return value_ != nullptr; }
  // The items of this array (required).
  std::vector<AssetReader> items() const;
  // The keys and values of this object (required), in the file's key order.
  std::vector<std::pair<std::string, AssetReader>> entries() const;

  float number() const;
  float number_or(float fallback) const;  // an explicit null is an error, not the fallback
  float number_in(float low, float high) const;
  float number_in_or(float low, float high, float fallback) const;
  int integer() const;
  int integer_or(int fallback) const;
  int integer_in(int low, int high) const;
  int integer_in_or(int low, int high, int fallback) const;
  bool flag_or(bool fallback) const;
  std::string text() const;
  std::string text_or(std::string_view fallback) const;
  Vec3 vec3_or(Vec3 fallback) const;    // [x, y, z]
  Vec4 colour_or(Vec4 fallback) const;  // [r, g, b] or [r, g, b, a]

  const nlohmann::json& json() const;  // the raw value (null when missing)
  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }

  // Throws AssetError for this value: "<file>: <path>: <what>".
  [[noreturn]] void fail(std::string_view what) const;

 private:
  AssetReader(const nlohmann::json* value, std::string file, std::string path)
      : value_(value), file_(std::move(file)), path_(std::move(path)) {}
  [[noreturn]] void expected(std::string_view what) const;
  [[noreturn]] void expected_range(double low, double high) const;

  const nlohmann::json* value_;
  std::string file_;
  std::string path_;
};

// The file's whole document through the reader.
AssetReader read_asset(const Assets& assets, std::string_view relative_path);

}  // namespace skycar::content
