#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/services/http_client.hpp"

namespace skycar {

// GETs over http and https on a few worker threads. Finished calls wait for the next poll() to
// be handed to the main thread. Redirects are followed a bounded number of times; a body
// larger than the request's cap is dropped with the error "too large".
class HttplibHttpClient : public HttpClient {
 public:
  explicit HttplibHttpClient(int worker_count = 2);
  ~HttplibHttpClient() override;
  HttplibHttpClient(const HttplibHttpClient&) = delete;
  HttplibHttpClient& operator=(const HttplibHttpClient&) = delete;

  std::shared_ptr<HttpCall> get(const HttpRequest& request) override;
  HttpResponse get_blocking(const HttpRequest& request) override;
  void poll() override;

  static constexpr int kMaxRedirects = 5;

 private:
  struct Job;

  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Job>> queue_;
  std::vector<std::shared_ptr<Job>> pending_;  // started, not yet handed over
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> workers_;
};

}  // namespace skycar
