/*
 * Runs GET requests on worker threads and hands the results back on the thread that calls poll().
 * get() puts a job in pending_ and, if its address is accepted, in queue_. A worker takes it from
 * there, and perform() follows redirects by calling fetch_once() for each address. The answer is
 * stored under mutex_, and the next poll() takes it out of pending_ and completes the call.
 * get_blocking() skips all of this and calls perform() on the caller's own thread.
 */
#include "platform/services/httplib_http_client.hpp"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/services/url_parts.hpp"

namespace skycar {
namespace {

using Clock = std::chrono::steady_clock;
using StopCheck = std::function<bool()>;

// An empty location means the answer is final; perform() goes on only when it is set.
struct Attempt {
  HttpResponse response;
  std::string location;  // set for a redirect
};

// Zero or negative seconds become 1000 microseconds, so the library still gets a positive
// time-out. Connecting, reading and writing each get the full duration; the overall deadline is
// checked separately as data arrives.
void set_timeouts(httplib::ClientImpl& client, double seconds) {
  auto duration = std::chrono::microseconds(
      std::max<long long>(1000, std::llround(std::max(0.0, seconds) * 1e6)));
  client.set_connection_timeout(duration);
  client.set_read_timeout(duration);
  client.set_write_timeout(duration);
}

std::unique_ptr<httplib::ClientImpl> make_client(const UrlParts& url) {
  if (url.scheme == "https") {
    auto client = std::make_unique<httplib::SSLClient>(url.host, url.port);
    client->enable_server_certificate_verification(true);
    return client;
  }
  return std::make_unique<httplib::ClientImpl>(url.host, url.port);
}

bool is_redirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One GET without following redirects. The body is read through a receiver so that the size
// cap, the overall deadline and cancellation can stop a transfer part way.
Attempt fetch_once(const UrlParts& url, const HttpRequest& request, Clock::time_point deadline,
                   const StopCheck& stop) {
  auto client = make_client(url);
  if (!client->is_valid()) return {{0, {}, "cannot set up a client for " + url.host}, {}};
  set_timeouts(*client, request.timeout_seconds);
  // Redirects are left to perform(), which parses each new address and counts the hops.
  client->set_follow_location(false);

  Attempt attempt;
  bool too_large = false;
  bool timed_out = false;
  bool stopped = false;
  auto on_response = [&](const httplib::Response& r) {
    attempt.response.status = r.status;
    if (is_redirect(r.status)) attempt.location = r.get_header_value("Location");
    // A missing Content-Length reads as 0 and passes here, so on_data still has to count the bytes
    // that really arrive.
    too_large = r.get_header_value<std::uint64_t>("Content-Length") > request.max_bytes;
    return !too_large;
  };
  auto on_data = [&](const char* data, std::size_t size) {
    stopped = stop();
    timed_out = Clock::now() > deadline;
    // Tested before appending, so the body never grows past the cap: with a cap of 10 and 8 bytes
    // held, 2 more are taken but 3 more end the transfer.
    too_large = attempt.response.body.size() + size > request.max_bytes;
    if (stopped || timed_out || too_large) return false;
    attempt.response.body.append(data, size);
    return true;
  };

  auto result = client->Get(url.target, httplib::Headers{}, on_response, on_data);
  auto& response = attempt.response;
  // A callback that returns false also makes result an error, so these flags come first; otherwise
  // the caller would see the library's general message instead of the reason.
  if (too_large) {
    response.body.clear();
    response.error = "too large";
  } else if (stopped) {
    response.error = "cancelled";
  } else if (timed_out || (!result && Clock::now() >= deadline)) {
    response.error = "timed out";
  } else if (!result) {
    response.error = httplib::to_string(result.error());
  }
  // With the location cleared, perform() returns this error instead of following the redirect.
  if (!response.error.empty()) attempt.location.clear();
  return attempt;
}

HttpResponse perform(const HttpRequest& request, const StopCheck& stop) {
  // Set once for all hops, so a redirect does not restart the clock.
  auto deadline = Clock::now() + std::chrono::microseconds(
                                     std::llround(std::max(0.0, request.timeout_seconds) * 1e6));
  std::string address = request.url;
  // Hops 0 to 5 make at most six requests: five redirects are followed, and a redirect in answer
  // to the sixth request ends in the error below.
  for (int hop = 0; hop <= HttplibHttpClient::kMaxRedirects; ++hop) {
    auto url = parse_http_url(address);
    if (!url) return {0, {}, refused_url_error(address)};
    auto attempt = fetch_once(*url, request, deadline, stop);
    // A redirect status without a Location header also ends here and is returned as it came.
    if (attempt.location.empty()) return attempt.response;
    address = resolve_location(*url, attempt.location);
  }
  return {0, {}, "too many redirects"};
}

}  // namespace

// The job holds its call weakly because pending_ keeps the job alive; a strong pointer would stop
// the worker from noticing that the caller let go.
struct HttplibHttpClient::Job {
  HttpRequest request;
  std::weak_ptr<HttpCall> call;
  HttpResponse response;
  bool finished = false;  // guarded by the client's mutex
};

// A count below 1 still starts one worker, or queued jobs would never run. The threads use the
// other members at once, which works because workers_ is declared last.
HttplibHttpClient::HttplibHttpClient(int worker_count) {
  for (int i = 0; i < std::max(1, worker_count); ++i) workers_.emplace_back([this] { work(); });
}

HttplibHttpClient::~HttplibHttpClient() {
  {
    // Setting the flag under the mutex keeps a worker from missing the wake-up between testing its
    // condition and going to sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& worker : workers_) worker.join();
}

std::shared_ptr<HttpCall> HttplibHttpClient::get(const HttpRequest& request) {
  auto call = std::make_shared<HttpCall>(request.url);
  auto job = std::make_shared<Job>();
  job->request = request;
  job->call = call;
  std::lock_guard lock(mutex_);
  pending_.push_back(job);
  if (is_http_url(request.url)) {
    queue_.push_back(job);
    wake_.notify_one();
  } else {
    // A refused address needs no worker, but it still goes through pending_, so the caller gets
    // the error at a poll() like any other result.
    job->response = {0, {}, refused_url_error(request.url)};
    job->finished = true;
  }
  return call;
}

HttpResponse HttplibHttpClient::get_blocking(const HttpRequest& request) {
  return perform(request, [] { return false; });
}

void HttplibHttpClient::poll() {
  std::vector<std::shared_ptr<Job>> finished;
  {
    std::lock_guard lock(mutex_);
    // Finished jobs move to the tail in the order they were started: with A and C finished and B
    // running, B stays and A is handed over before C.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [](const auto& job) { return !job->finished; });
    finished.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
  }
  // The lock is released by now, so code reached from complete() can call get() without blocking
  // on mutex_.
  for (auto& job : finished) {
    if (auto call = job->call.lock()) complete(*call, std::move(job->response));
  }
}

void HttplibHttpClient::work() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    // A call nobody holds any more (its owner was destroyed) is not worth finishing.
    auto stop = [&] { return stopping_.load() || job->call.expired(); };
    // Testing stop() first spares a connection for a job abandoned while it was queued. The mutex
    // is not held during the transfer, so other workers and poll() can go on.
    auto response = stop() ? HttpResponse{0, {}, "cancelled"} : perform(job->request, stop);
    std::lock_guard lock(mutex_);
    job->response = std::move(response);
    job->finished = true;
  }
}

}  // namespace skycar
