/*
 * Adds addresses that hang to the in-memory client. Both get methods look in hanging_urls_ first,
 * so a hanging address hides an answer set for it until route is called again. get keeps such a
 * call with a deadline, and poll ends the calls that are due.
 */
#include "app/scripted_http_client.hpp"

#include <algorithm>

namespace skycar {

void ScriptedHttpClient::route(const std::string& url, int status, std::string body) {
  // This frees later calls only; those already waiting in hanging_ still time out.
  hanging_urls_.erase(url);
  if (status == 0) {
    fail(url, kConnectionFailed);
  } else {
    serve(url, status, std::move(body));
  }
}

void ScriptedHttpClient::hang(const std::string& url) {
  hanging_urls_.insert(url);
}

std::shared_ptr<HttpCall> ScriptedHttpClient::get(const HttpRequest& request) {
  if (!hanging_urls_.contains(request.url)) return MemoryHttpClient::get(request);
  auto call = std::make_shared<HttpCall>(request.url);
  hanging_.push_back({call, clock_.unscaled_time() + request.timeout_seconds});
  return call;
}

HttpResponse ScriptedHttpClient::get_blocking(const HttpRequest& request) {
  if (!hanging_urls_.contains(request.url)) return MemoryHttpClient::get_blocking(request);
  return {0, {}, kTimedOut};
}

void ScriptedHttpClient::poll() {
  MemoryHttpClient::poll();
  double now = clock_.unscaled_time() + Time::kClockEpsilon;
  // Calls still waiting go to the front, due ones to the back. A request made at 10.0 with a
  // time-out of 5 seconds is due at 15.0.
  auto due = std::stable_partition(hanging_.begin(), hanging_.end(),
                                   [now](const Hanging& h) { return h.deadline > now; });
  std::vector<Hanging> ended(std::make_move_iterator(due), std::make_move_iterator(hanging_.end()));
  hanging_.erase(due, hanging_.end());
  // The due calls have left hanging_ by now, so a get made while one completes could add to it
  // without disturbing this loop.
  for (auto& h : ended) complete(*h.call, {0, {}, kTimedOut});
}

}  // namespace skycar
