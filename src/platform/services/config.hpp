#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"

namespace skycar {

// The game's configuration: the defaults file, then an optional user file merged over it
// (objects merge member by member, anything else replaces), then "key.path=value" overrides.
// Keys are dotted paths into the document. A missing or wrong-typed value yields the fallback.
class Config {
 public:
  Config() = default;
  explicit Config(nlohmann::json document);

  // Problems are logged and skipped; the result always holds whatever could be read.
  static Config load(Log& log, const std::filesystem::path& defaults_file,
                     const std::optional<std::filesystem::path>& user_file = std::nullopt,
                     const std::vector<std::string>& overrides = {});

  bool merge_file(const std::filesystem::path& file, Log& log);
  void merge(const nlohmann::json& document);
  // "a.b=value": the value keeps the type of the setting it replaces; a new setting takes the
  // value as JSON when it parses as such, else as text.
  bool apply_override(std::string_view assignment, Log& log);

  std::string text(std::string_view key, std::string_view fallback = {}) const;
  int integer(std::string_view key, int fallback = 0) const;
  double number(std::string_view key, double fallback = 0) const;
  bool flag(std::string_view key, bool fallback = false) const;
  bool has(std::string_view key) const { return find(key) != nullptr; }
  const nlohmann::json* find(std::string_view key) const;
  const nlohmann::json& raw() const { return document_; }

 private:
  nlohmann::json document_ = nlohmann::json::object();
};

// Reads a JSON file; the error text says what went wrong.
std::optional<nlohmann::json> read_json_file(const std::filesystem::path& file, std::string& error);

}  // namespace skycar
