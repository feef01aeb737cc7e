#include "content_server/content_server.hpp"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

namespace skycar::tools {
namespace fs = std::filesystem;

namespace {

// Compares whole path parts, so "/srv/site2" is not inside "/srv/site" although the text begins
// the same. Both paths must already be canonical.
bool inside(const fs::path& root, const fs::path& file) {
  auto r = root.begin();
  auto f = file.begin();
  for (; r != root.end(); ++r, ++f) {
    if (r->empty()) continue;  // the trailing separator of a folder
    if (f == file.end() || *r != *f) return false;
  }
  return true;
}

// An empty file gives an empty string; nullopt means that the file could not be opened.
std::optional<std::string> read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Whether an If-None-Match list names `tag` (or is "*"); weak tags match by their value.
bool names_tag(std::string_view list, std::string_view tag) {
  for (std::size_t at = 0; at < list.size();) {
    auto end = std::min(list.find(',', at), list.size());
    std::string_view item = list.substr(at, end - at);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    if (item.starts_with("W/")) item.remove_prefix(2);
    if (item == "*" || item == tag) return true;
    at = end + 1;
  }
  return false;
}

// Like nginx's default, a date matches when it is the very date sent.
bool unchanged(const httplib::Request& req, const std::string& tag, const std::string& date) {
  if (req.has_header("If-None-Match")) return names_tag(req.get_header_value("If-None-Match"), tag);
  return req.has_header("If-Modified-Since") && req.get_header_value("If-Modified-Since") == date;
}

}  // namespace

std::string entity_tag(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  char text[20];
  std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(h));
  return text;
}

std::string http_date(fs::file_time_type time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(
          fs::file_time_type::clock::to_sys(time)));
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
  return text;
}

// The comparison is case-sensitive, so ".PNG" gets the general type at the end.
std::string content_type_for(const fs::path& file) {
  static const std::pair<const char*, const char*> kTypes[] = {
      {".json", "application/json"}, {".plist", "application/xml"}, {".xml", "application/xml"},
      {".png", "image/png"},         {".jpg", "image/jpeg"},        {".jpeg", "image/jpeg"},
      {".txt", "text/plain"},        {".html", "text/html"}};
  std::string ext = file.extension().string();
  for (auto& [e, type] : kTypes)
    if (ext == e) return type;
  return "application/octet-stream";
}

ContentServer::ContentServer(fs::path root, LogLine log, int max_age)
    : root_(std::move(root)), log_(log), max_age_(max_age) {}

ContentServer::~ContentServer() {
  stop();
}

std::optional<fs::path> ContentServer::resolve(const std::string& request_path) const {
  if (request_path.empty() || request_path.front() != '/') return std::nullopt;
  if (request_path.find('\0') != std::string::npos || request_path.find('\\') != std::string::npos)
    return std::nullopt;
  // Normalising folds "a/../b" into "b", so a ".." that remains would climb above the folder.
  fs::path relative = fs::path(request_path.substr(1)).lexically_normal();
  for (const auto& part : relative)
    if (part == "..") return std::nullopt;
  std::error_code ec;
  // The root's own links are resolved too, so that inside() compares like with like.
  fs::path root = fs::canonical(root_, ec);
  if (ec) return std::nullopt;
  // Links are followed, so the real place of the file is what must lie inside the folder.
  fs::path file = fs::weakly_canonical(root / relative, ec);
  // A missing file still resolves here, which lets the handler answer 404 for it and keep 403 for
  // refused paths.
  if (ec || !inside(root, file)) return std::nullopt;
  return file;
}

std::optional<int> ContentServer::start(int port) {
  std::error_code ec;
  if (!fs::is_directory(root_, ec)) return std::nullopt;
  server_ = std::make_unique<httplib::Server>();
  // Without the library's default port sharing, a taken port is an error instead of a second
  // server answering half the requests.
  server_->set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    auto file = resolve(req.path);
    std::error_code error;
    if (!file) {
      res.status = 403;
    } else if (!fs::is_regular_file(*file, error)) {
      res.status = 404;
    } else if (fs::file_size(*file, error) > kMaxFileBytes) {
      res.status = 413;
    } else if (auto bytes = read_file(*file)) {
      const std::string tag = entity_tag(*bytes);
      const std::string date = http_date(fs::last_write_time(*file, error));
      res.set_header("ETag", tag);
      res.set_header("Last-Modified", date);
      res.set_header("Cache-Control", "public, max-age=" + std::to_string(max_age_));
      if (unchanged(req, tag, date)) {
        res.status = 304;
      } else {
        res.set_content(std::move(*bytes), content_type_for(*file).c_str());
      }
    } else {
      res.status = 404;
    }
  });
  auto refuse = [](const httplib::Request&, httplib::Response& res) { res.status = 405; };
  server_->Post(".*", refuse);
  server_->Put(".*", refuse);
  server_->Patch(".*", refuse);
  server_->Delete(".*", refuse);
  server_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    if (log_)
      log_(req.method + " " + req.path + " " + std::to_string(res.status) + " " +
           std::to_string(res.body.size()) + " bytes");
  });
  bool bound = true;
  if (port == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
    bound = port_ > 0;
  } else {
    port_ = port;
    bound = server_->bind_to_port("127.0.0.1", port);
  }
  if (!bound) {
    server_.reset();
    return std::nullopt;
  }
  listening_ended_ = false;
  thread_ = std::thread([this] {
    server_->listen_after_bind();
    listening_ended_ = true;
  });
  while (!server_->is_running() && !listening_ended_)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (listening_ended_) {
    stop();
    return std::nullopt;
  }
  return port_;
}

// Does nothing if no thread was started or it was already joined. The server must be told to stop
// first, since the join waits for listen_after_bind to return.
void ContentServer::stop() {
  if (!thread_.joinable()) return;
  server_->stop();
  thread_.join();
}

}  // namespace skycar::tools
