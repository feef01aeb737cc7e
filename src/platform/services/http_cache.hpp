#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace skycar {

// What an answer's headers say about keeping it.
struct CacheHeaders {
  std::string etag;
  std::string last_modified;
  std::optional<std::int64_t> max_age;  // seconds it stays fresh
  bool no_store = false;

  // Takes one header line as the server sent it; lines of other names are ignored.
  void take(std::string_view line);
  bool worth_keeping() const {
    return !no_store && (!etag.empty() || !last_modified.empty() || max_age.value_or(0) > 0);
  }
};

struct CachedAnswer {
  std::string url;
  std::string etag;
  std::string last_modified;
  std::int64_t fresh_until = 0;  // seconds since the epoch; before it, no request is needed
  std::string body;
};

// Answers kept on disk between runs, one file a URL, named by a hash of the URL (which the
// file repeats, so a collision is a miss). Files are replaced whole, so a crash leaves an old
// answer or none; past max_bytes the least recently stored are removed.
class HttpCache {
 public:
  explicit HttpCache(std::filesystem::path folder, std::uintmax_t max_bytes = kDefaultMaxBytes);

  static constexpr std::uintmax_t kDefaultMaxBytes = 32u << 20;

  // $XDG_CACHE_HOME/skycar/http, else ~/.cache/skycar/http; empty when neither exists.
  static std::filesystem::path default_folder();

  std::optional<CachedAnswer> find(std::string_view url) const;
  // Keeps an answer the server allows to keep; false when it cannot be written.
  bool store(const CachedAnswer& answer);
  // A fresh answer for `url` from these headers, or nothing when they forbid keeping it.
  static std::optional<CachedAnswer> answer_for(std::string url, const CacheHeaders& headers,
                                                std::string body, std::int64_t now);

  std::filesystem::path file_for(std::string_view url) const;
  static std::int64_t now_seconds();

 private:
  void trim();

  std::filesystem::path folder_;
  std::uintmax_t max_bytes_;
};

}  // namespace skycar
