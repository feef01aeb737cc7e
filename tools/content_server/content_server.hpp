#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
}

namespace skycar::tools {

// Serves the files below one folder, read-only, over plain HTTP on 127.0.0.1: GET and HEAD of
// regular files only. A path that leaves the folder (through "..", or a link pointing out of
// it) is refused with 403; anything else that is not a file there is 404. Each request is
// reported as one line: method, path, status and size. Every file goes out with an ETag (a
// hash of its bytes), its Last-Modified time and Cache-Control max-age, and a request that
// names the current tag (If-None-Match) or time (If-Modified-Since) gets a 304 without a body.
class ContentServer {
 public:
  using LogLine = std::function<void(const std::string&)>;

  static constexpr int kDefaultMaxAge = 300;

  ContentServer(std::filesystem::path root, LogLine log, int max_age = kDefaultMaxAge);
  ~ContentServer();
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  // Binds `port` (0: any free one) and serves on a thread of its own. The bound port, or
  // nullopt when it cannot be bound or the folder does not exist.
  std::optional<int> start(int port);
  void stop();
  int port() const { return port_; }

  // The file a request path stands for, or nullopt when it lies outside the folder.
  std::optional<std::filesystem::path> resolve(const std::string& request_path) const;

  static constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

 private:
  std::filesystem::path root_;
  LogLine log_;
  int max_age_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> listening_ended_{false};
};

// The content type sent for a file, from its extension.
std::string content_type_for(const std::filesystem::path& file);

// A file's strong entity tag: a hash of its bytes, quoted.
std::string entity_tag(std::string_view bytes);

// A time as HTTP dates are written: "Sun, 03 Jan 2027 10:00:00 GMT".
std::string http_date(std::filesystem::file_time_type time);

}  // namespace skycar::tools
