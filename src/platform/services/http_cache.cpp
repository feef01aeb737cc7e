/*
 * Turns response headers and a body into a disk record and back. Header lines fed to take() gather
 * into CacheHeaders, answer_for() makes them a CachedAnswer with an absolute expiry time, and
 * store() writes it under a name hashed from the URL. find() reads that file again and returns
 * even expired answers, so the caller has to compare fresh_until with the clock. A stored file is
 * a magic line, "name value" lines, a blank line and then the raw body.
 */
#include "platform/services/http_cache.hpp"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace skycar {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMagic = "skycar-http-cache 1";

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// FNV-1a: the same name for the same URL in every run and build.
std::uint64_t url_hash(std::string_view url) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : url) h = (h ^ c) * 1099511628211ull;
  return h;
}

// The file's head is line-based, so a value with a line break in it would be read back as further
// fields.
bool safe_value(std::string_view value) {
  return value.find_first_of("\r\n") == std::string_view::npos;
}

// An unset variable gives an empty path, which is not absolute, so default_folder() passes over
// it.
fs::path env_path(const char* name) {
  const char* value = std::getenv(name);
  return value ? fs::path(value) : fs::path();
}

}  // namespace

void CacheHeaders::take(std::string_view line) {
  if (line.starts_with("HTTP/")) {  // a new answer (after an interim one or a redirect)
    *this = {};
    return;
  }
  const auto colon = line.find(':');
  if (colon == std::string_view::npos) return;
  const std::string_view name = trimmed(line.substr(0, colon));
  const std::string_view value = trimmed(line.substr(colon + 1));
  if (equal_ignoring_case(name, "ETag")) {
    etag = value;
  } else if (equal_ignoring_case(name, "Last-Modified")) {
    last_modified = value;
  } else if (equal_ignoring_case(name, "Cache-Control")) {
    // For "public, max-age=60" the parts start at 0 and 7; the last one ends at 18, the size, so
    // `at` becomes 19 and the loop stops.
    for (std::size_t at = 0; at <= value.size();) {
      const auto end = std::min(value.find(',', at), value.size());
      const std::string_view part = trimmed(value.substr(at, end - at));
      if (equal_ignoring_case(part, "no-store")) no_store = true;
      if (equal_ignoring_case(part, "no-cache")) max_age = 0;
      if (part.size() > 8 && equal_ignoring_case(part.substr(0, 8), "max-age=")) {
        std::int64_t seconds = 0;
        auto digits = part.substr(8);
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
        // The number must fill the whole part: "60x", a negative or an overflowing value leaves
        // max_age as it was. The cap of a year bounds what answer_for() adds to the time.
        if (ec == std::errc() && ptr == digits.data() + digits.size() && seconds >= 0)
          max_age = std::min<std::int64_t>(seconds, 365ll * 24 * 3600);
      }
      at = end + 1;
    }
  }
}

HttpCache::HttpCache(fs::path folder, std::uintmax_t max_bytes)
    : folder_(std::move(folder)), max_bytes_(max_bytes) {}

fs::path HttpCache::default_folder() {
  // The XDG rules say a relative XDG_CACHE_HOME is to be ignored.
  const fs::path xdg = env_path("XDG_CACHE_HOME");
  if (xdg.is_absolute()) return xdg / "skycar" / "http";
  const fs::path home = env_path("HOME");
  if (home.is_absolute()) return home / ".cache" / "skycar" / "http";
  return {};
}

// Wall-clock time, because fresh_until is kept on disk and compared in later runs.
std::int64_t HttpCache::now_seconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

fs::path HttpCache::file_for(std::string_view url) const {
  // 16 hex digits and the terminating null.
  char name[17];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(url_hash(url)));
  return folder_ / name;
}

std::optional<CachedAnswer> HttpCache::answer_for(std::string url, const CacheHeaders& headers,
                                                  std::string body, std::int64_t now) {
  if (!headers.worth_keeping() || !safe_value(headers.etag) || !safe_value(headers.last_modified))
    return std::nullopt;
  // At now = 1000, max-age=60 gives 1060. Without a max-age the answer expires at once and is kept
  // for its etag or date.
  return CachedAnswer{std::move(url), headers.etag, headers.last_modified,
                      now + headers.max_age.value_or(0), std::move(body)};
}

std::optional<CachedAnswer> HttpCache::find(std::string_view url) const {
  std::ifstream in(file_for(url), std::ios::binary);
  std::string magic, line;
  if (!in || !std::getline(in, magic) || magic != kMagic) return std::nullopt;
  CachedAnswer answer;
  while (std::getline(in, line) && !line.empty()) {
    // Split at the first space only, since a Last-Modified date has spaces of its own.
    const auto space = line.find(' ');
    const std::string name = line.substr(0, space);
    const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
    if (name == "url") answer.url = value;
    if (name == "etag") answer.etag = value;
    if (name == "last-modified") answer.last_modified = value;
    if (name == "fresh-until") answer.fresh_until = std::strtoll(value.c_str(), nullptr, 10);
  }
  // The stream has failed here if the file ended before the blank line, so a cut-off head is a
  // miss.
  if (!in || answer.url != url) return std::nullopt;
  std::ostringstream body;
  body << in.rdbuf();
  answer.body = body.str();
  return answer;
}

bool HttpCache::store(const CachedAnswer& answer) {
  if (answer.body.size() > max_bytes_ || !safe_value(answer.url)) return false;
  std::error_code ec;
  // The error is not looked at here: without a folder the stream below fails to open and flush()
  // reports it.
  fs::create_directories(folder_, ec);
  const fs::path file = file_for(answer.url);
  // In the same folder, so the rename stays within one file system; the process id keeps two
  // processes off each other's partial file.
  const fs::path part = file.string() + ".part" + std::to_string(::getpid());
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << kMagic << "\nurl " << answer.url << "\netag " << answer.etag << "\nlast-modified "
        << answer.last_modified << "\nfresh-until " << answer.fresh_until << "\n\n"
        << answer.body;
    // Flushed before the rename, so a full disk leaves the old answer in place.
    if (!out.flush()) {
      fs::remove(part, ec);
      return false;
    }
  }
  fs::rename(part, file, ec);
  if (ec) {
    fs::remove(part, ec);
    return false;
  }
  trim();
  return true;
}

void HttpCache::trim() {
  struct Entry {
    fs::path file;
    fs::file_time_type stored;
    std::uintmax_t bytes;
  };
  std::vector<Entry> entries;
  std::uintmax_t total = 0;
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(folder_, ec)) {
    if (!item.is_regular_file(ec)) continue;
    Entry e{item.path(), item.last_write_time(ec), item.file_size(ec)};
    // A file that went away after it was listed has no size and is left out.
    if (ec) continue;
    total += e.bytes;
    entries.push_back(std::move(e));
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.stored < b.stored; });
  for (const Entry& e : entries) {
    if (total <= max_bytes_) break;
    // Only a removal that worked lowers the total; otherwise the next oldest file goes too.
    if (fs::remove(e.file, ec)) total -= e.bytes;
  }
}

}  // namespace skycar
