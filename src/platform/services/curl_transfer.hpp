#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <string>

#include "platform/services/http_cache.hpp"
#include "platform/services/http_client.hpp"

namespace skycar::net {

// What every download may hold besides its body.
struct HttpHeadLimits {
  std::size_t max_bytes = 64 * 1024;  // the header lines of every answer (interim ones too)
  std::size_t max_count = 100;
};

struct TransferOptions {
  HttpHeadLimits head_limits;
  std::string ca_file;  // trusted certificates; empty: the system's
};

// One GET on a libcurl easy handle, set up the one safe way: http and https only (redirects
// too, at most kMaxRedirects of them), certificates and host names checked, a total and a
// connect time-out, the body and the headers capped as they arrive, proxies taken from the
// environment (http_proxy, https_proxy, no_proxy) as libcurl does.
class CurlTransfer {
 public:
  static constexpr long kMaxRedirects = 5;

  // With `kept`, the server is asked whether that answer is still current (a 304 if so).
  CurlTransfer(const HttpRequest& request, const TransferOptions& options,
               const CachedAnswer* kept = nullptr);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  CURL* handle() const { return handle_; }
  // The response once libcurl reported the transfer done with `result`.
  HttpResponse finish(CURLcode result);
  // What the final answer's headers say about keeping it.
  const CacheHeaders& cache_headers() const { return cache_headers_; }

 private:
  static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t on_header(char* data, std::size_t size, std::size_t count, void* self);
  std::string error_text(CURLcode result) const;
  void ask_if_changed(const CachedAnswer& kept);

  CURL* handle_;
  curl_slist* request_headers_ = nullptr;
  CacheHeaders cache_headers_;
  std::size_t max_body_;
  HttpHeadLimits head_limits_;
  std::string body_;
  std::size_t head_bytes_ = 0;
  std::size_t head_count_ = 0;
  bool body_started_ = false;
  bool body_too_large_ = false;
  bool head_too_large_ = false;
  char error_[CURL_ERROR_SIZE] = {};
};

// libcurl's process-wide set-up, done once before the first handle.
void ensure_curl_ready();

}  // namespace skycar::net
