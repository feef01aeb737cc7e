#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/services/curl_transfer.hpp"
#include "platform/services/http_cache.hpp"
#include "platform/services/http_client.hpp"

namespace skycar {

struct CurlHttpClientOptions {
  net::HttpHeadLimits head_limits;
  std::string ca_file;            // trusted certificates; empty: the system's
  long max_host_connections = 6;  // per host; other hosts are never held up by a slow one
  // Answers kept between runs (HttpCache::default_folder() for the game); empty: none kept.
  std::filesystem::path cache_folder = {};
  std::uintmax_t cache_max_bytes = HttpCache::kDefaultMaxBytes;
};

// GETs over http and https through libcurl's multi interface on one worker thread: every
// download starts when it is asked for and ends within its own total time-out, connections
// are kept and reused (HTTP/2 where the server speaks it), and finished calls wait for the next
// poll() to be handed to the main thread. With a cache folder, an answer the server let us
// keep is used while its max-age lasts and then asked for again only if changed (ETag,
// Last-Modified), so a repeat start downloads nothing that has not changed. A call that nobody
// holds any more is stopped. Destroying the client stops downloads in flight within a few tens of
// milliseconds.
class CurlHttpClient : public HttpClient {
 public:
  explicit CurlHttpClient(CurlHttpClientOptions options = {});
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  std::shared_ptr<HttpCall> get(const HttpRequest& request) override;
  HttpResponse get_blocking(const HttpRequest& request) override;
  void poll() override;

  static constexpr long kMaxRedirects = net::CurlTransfer::kMaxRedirects;

 private:
  using Clock = std::chrono::steady_clock;
  struct Pending {
    std::weak_ptr<HttpCall> call;
    HttpRequest request;
    Clock::time_point asked;
  };
  struct Running {
    std::weak_ptr<HttpCall> call;
    std::unique_ptr<net::CurlTransfer> transfer;
    std::function<void(HttpResponse&)> prepare;
    Clock::time_point deadline;  // the time-out counted from when it was asked
    std::string url;
    std::optional<CachedAnswer> kept;  // what the cache held, to fall back on at a 304
  };
  struct Finished {
    std::weak_ptr<HttpCall> call;
    HttpResponse response;
  };

  void work_loop();
  void start_asked(std::vector<Running>& running);
  void collect_done(std::vector<Running>& running);
  void drop_abandoned(std::vector<Running>& running);
  void end_overdue(std::vector<Running>& running);
  std::optional<CachedAnswer> kept_answer(const HttpRequest& request) const;
  void update_cache(Running& running, HttpResponse& response);
  void finish(const std::weak_ptr<HttpCall>& call, HttpResponse response);

  CurlHttpClientOptions options_;
  net::TransferOptions transfer_options_;
  std::unique_ptr<HttpCache> cache_;  // used by the worker only
  CURLM* multi_;
  std::mutex mutex_;
  std::vector<Pending> asked_;  // waiting for the worker to start them
  std::vector<Finished> done_;  // waiting for poll()
  std::atomic<bool> stopping_{false};
  std::thread worker_;  // last: it stops before the fields above go
};

}  // namespace skycar
