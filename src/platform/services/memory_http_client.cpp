/*
 * Works out the answer when the request is made: get() queues the finished response with its call
 * and poll() only delivers it, so changing a route afterwards does not affect calls in flight.
 * get_blocking() returns the same kind of answer at once.
 */
#include "platform/services/memory_http_client.hpp"

#include <cstddef>

namespace skycar {

void MemoryHttpClient::serve(const std::string& url, int status, std::string body) {
  routes_[url] = HttpResponse{status, std::move(body), {}};
}

void MemoryHttpClient::fail(const std::string& url, std::string error) {
  routes_[url] = HttpResponse{0, {}, std::move(error)};
}

std::shared_ptr<HttpCall> MemoryHttpClient::get(const HttpRequest& request) {
  auto call = std::make_shared<HttpCall>(request.url);
  pending_.push_back({call, answer(request)});
  return call;
}

HttpResponse MemoryHttpClient::get_blocking(const HttpRequest& request) {
  return answer(request);
}

void MemoryHttpClient::poll() {
  auto due = std::move(pending_);
  pending_.clear();
  for (auto& p : due) complete(*p.call, std::move(p.response));
}

HttpResponse MemoryHttpClient::answer(const HttpRequest& request) {
  requested_.push_back(request.url);
  if (!is_http_url(request.url)) return {0, {}, refused_url_error(request.url)};
  auto route = routes_.find(request.url);
  if (route == routes_.end()) return {404, {}, {}};
  HttpResponse response = route->second;
  // A body of exactly max_bytes passes; a larger one loses its text but keeps the route's status.
  if (response.body.size() > request.max_bytes) {
    response.body.clear();
    response.error = "too large";
  }
  // Runs on the calling thread, after the size cap.
  if (request.prepare) request.prepare(response);
  return response;
}

}  // namespace skycar
