#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/recent_list.hpp"
#include "platform/services/http_client.hpp"

namespace skycar {

// Serves routes from memory. A call started during one frame completes at the next poll(), so
// tests see the same one-frame hand-over as with the real client.
class MemoryHttpClient : public HttpClient {
 public:
  void serve(const std::string& url, int status, std::string body);
  void fail(const std::string& url, std::string error);
  void clear_routes() { routes_.clear(); }

  std::shared_ptr<HttpCall> get(const HttpRequest& request) override;
  HttpResponse get_blocking(const HttpRequest& request) override;
  void poll() override;

  // The addresses asked for, in order, blocking or not: the latest kRememberedRequests of
  // them, so a long headless session does not keep every address it ever asked.
  static constexpr std::size_t kRememberedRequests = 1000;
  const std::vector<std::string>& requested() const { return requested_.items(); }
  void forget_requests() { requested_.clear(); }
  std::size_t in_flight() const { return pending_.size(); }

 private:
  struct Pending {
    std::shared_ptr<HttpCall> call;
    HttpResponse response;
  };

  HttpResponse answer(const HttpRequest& request);

  std::map<std::string, HttpResponse, std::less<>> routes_;
  std::vector<Pending> pending_;
  RecentList<std::string> requested_{kRememberedRequests};
};

}  // namespace skycar
