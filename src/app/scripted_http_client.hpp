#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/time.hpp"
#include "platform/services/memory_http_client.hpp"

namespace skycar {

// The in-memory client of headless runs, plus addresses that never answer: a call to one of
// them ends with the error "timed out" once its request's time-out has passed on the engine's
// real-time clock, as a call of the real client would. A blocking call to one times out at once.
class ScriptedHttpClient : public MemoryHttpClient {
 public:
  explicit ScriptedHttpClient(const Time& clock) : clock_(clock) {}

  // From now on: answer `status` with `body`; status 0 is a connection that fails.
  void route(const std::string& url, int status, std::string body);
  void hang(const std::string& url);

  std::shared_ptr<HttpCall> get(const HttpRequest& request) override;
  HttpResponse get_blocking(const HttpRequest& request) override;
  void poll() override;

  static constexpr const char* kConnectionFailed = "Could not establish connection";
  static constexpr const char* kTimedOut = "timed out";

 private:
  struct Hanging {
    std::shared_ptr<HttpCall> call;
    double deadline = 0;
  };

  const Time& clock_;
  std::set<std::string, std::less<>> hanging_urls_;
  std::vector<Hanging> hanging_;
};

}  // namespace skycar
