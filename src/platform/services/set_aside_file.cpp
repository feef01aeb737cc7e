/*
 * Finds an unused name beside the file, then renames the file to it. The name is tested first
 * because rename() would replace a file already there.
 */
#include "platform/services/set_aside_file.hpp"

#include <chrono>
#include <ctime>
#include <string>

namespace skycar {

namespace fs = std::filesystem;

namespace {

std::string utc_timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

// The link itself is examined, not its target, so a dangling symbolic link also counts as taken.
bool taken(const fs::path& candidate) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(candidate, ignored));
}

std::optional<fs::path> free_name(const fs::path& file, std::string_view tag) {
  const std::string base = file.string() + "." + std::string(tag) + "-" + utc_timestamp();
  // The first try has no number and the last ends in "-9999"; after that the caller gets
  // file_exists.
  for (int n = 1; n < 10000; ++n) {
    fs::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
    if (!taken(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> set_aside_file(const fs::path& file, std::string_view tag,
                                       std::error_code& error) {
  error.clear();
  std::optional<fs::path> target = free_name(file, tag);
  if (!target) {
    error = std::make_error_code(std::errc::file_exists);
    return std::nullopt;
  }
  fs::rename(file, *target, error);
  if (error) return std::nullopt;
  return target;
}

}  // namespace skycar
