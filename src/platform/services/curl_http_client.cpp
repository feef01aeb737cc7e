/*
 * Moves each download through three stages: asked_, the worker's own list of running transfers,
 * and done_, which poll() empties. The mutex guards only the two queues at the ends; the running
 * list, the cache and the transfers added to the multi handle belong to the worker, so they need
 * no lock. Calls are held weakly throughout, so dropping the last outside reference abandons the
 * download. get_blocking stays outside all this and uses neither the queues nor the cache.
 */
#include "platform/services/curl_http_client.hpp"

#include <algorithm>
#include <stdexcept>

namespace skycar {

namespace {

// How long the worker sleeps in libcurl at most; get() and the destructor wake it earlier.
constexpr int kWaitMs = 50;

}  // namespace

// The comma expression makes libcurl's global set-up run before the multi handle is made. The
// worker starts last, once the handle and the cache it uses exist.
CurlHttpClient::CurlHttpClient(CurlHttpClientOptions options)
    : options_(std::move(options)),
      transfer_options_{options_.head_limits, options_.ca_file},
      multi_((net::ensure_curl_ready(), curl_multi_init())) {
  if (!multi_) throw std::runtime_error("libcurl cannot make a download queue");
  if (!options_.cache_folder.empty())
    cache_ = std::make_unique<HttpCache>(options_.cache_folder, options_.cache_max_bytes);
  curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, options_.max_host_connections);
  worker_ = std::thread([this] { work_loop(); });
}

CurlHttpClient::~CurlHttpClient() {
  // The flag goes up before the wake-up, so the woken worker sees it and leaves its loop. The
  // multi handle can be freed only after the join, as the worker uses it until then.
  stopping_ = true;
  curl_multi_wakeup(multi_);
  worker_.join();
  curl_multi_cleanup(multi_);
}

std::shared_ptr<HttpCall> CurlHttpClient::get(const HttpRequest& request) {
  auto call = std::make_shared<HttpCall>(request.url);
  if (!is_http_url(request.url)) {
    // A refused address is reported through poll() like any other answer, without reaching the
    // worker.
    finish(call, {0, {}, refused_url_error(request.url)});
    return call;
  }
  {
    std::lock_guard lock(mutex_);
    asked_.push_back({call, request, Clock::now()});
  }
  curl_multi_wakeup(multi_);
  return call;
}

// Runs the whole transfer on the calling thread, and prepare with it, so the caller waits up to
// the request's time-out.
HttpResponse CurlHttpClient::get_blocking(const HttpRequest& request) {
  if (!is_http_url(request.url)) return {0, {}, refused_url_error(request.url)};
  net::CurlTransfer transfer(request, transfer_options_);
  HttpResponse response = transfer.finish(curl_easy_perform(transfer.handle()));
  if (request.prepare) request.prepare(response);
  return response;
}

void CurlHttpClient::poll() {
  std::vector<Finished> finished;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole list under the lock lets complete() run without it. The mutex is not
    // recursive, so a get() made from inside complete() would otherwise deadlock.
    finished.swap(done_);
  }
  for (auto& f : finished)
    if (auto call = f.call.lock()) complete(*call, std::move(f.response));
}

void CurlHttpClient::finish(const std::weak_ptr<HttpCall>& call, HttpResponse response) {
  std::lock_guard lock(mutex_);
  done_.push_back({call, std::move(response)});
}

void CurlHttpClient::work_loop() {
  std::vector<Running> running;
  while (!stopping_) {
    start_asked(running);
    int active = 0;
    curl_multi_perform(multi_, &active);
    // Finished transfers are collected before the abandoned and overdue ones are dropped, so an
    // answer that arrived in this round is delivered even if its deadline has just passed.
    collect_done(running);
    drop_abandoned(running);
    end_overdue(running);
    curl_multi_poll(multi_, nullptr, 0, kWaitMs, nullptr);
  }
  // Handles must leave the multi handle before their transfers are destroyed along with the list.
  for (auto& r : running) curl_multi_remove_handle(multi_, r.transfer->handle());
}

void CurlHttpClient::start_asked(std::vector<Running>& running) {
  std::vector<Pending> asked;
  {
    std::lock_guard lock(mutex_);
    asked.swap(asked_);
  }
  for (auto& a : asked) {
    std::optional<CachedAnswer> kept = kept_answer(a.request);
    // A fresh kept answer is delivered as a 200 without touching the network. A stale one goes on
    // to the transfer, which asks the server whether it has changed.
    if (kept && kept->fresh_until > HttpCache::now_seconds()) {
      HttpResponse response{200, std::move(kept->body), {}};
      if (a.request.prepare) a.request.prepare(response);
      finish(a.call, std::move(response));
      continue;
    }
    // The transfer copies what it needs from the request and the kept answer while it is
    // constructed, so both can be moved from below.
    auto transfer =
        std::make_unique<net::CurlTransfer>(a.request, transfer_options_, kept ? &*kept : nullptr);
    curl_multi_add_handle(multi_, transfer->handle());
    const auto timeout = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(sane_timeout_seconds(a.request.timeout_seconds)));
    running.push_back({std::move(a.call), std::move(transfer), std::move(a.request.prepare),
                       a.asked + timeout, std::move(a.request.url), std::move(kept)});
  }
}

void CurlHttpClient::collect_done(std::vector<Running>& running) {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto it = std::find_if(running.begin(), running.end(), [&](const Running& r) {
      return r.transfer->handle() == message->easy_handle;
    });
    if (it == running.end()) continue;
    const CURLcode result = message->data.result;  // read before the handle is removed
    curl_multi_remove_handle(multi_, it->transfer->handle());
    HttpResponse response = it->transfer->finish(result);
    // The cache is updated before prepare runs, so it stores the body as received rather than as
    // prepare leaves it, and prepare sees the kept body after a 304.
    if (cache_) update_cache(*it, response);
    if (it->prepare) it->prepare(response);
    finish(it->call, std::move(response));
    running.erase(it);
  }
}

// Nobody will read these answers: stop them rather than let them use the line.
void CurlHttpClient::drop_abandoned(std::vector<Running>& running) {
  std::erase_if(running, [this](Running& r) {
    if (!r.call.expired()) return false;
    curl_multi_remove_handle(multi_, r.transfer->handle());
    return true;
  });
}

// libcurl counts a time-out only once a transfer gets a connection; one waiting behind the
// per-host cap must still end within its own time-out from when it was asked.
void CurlHttpClient::end_overdue(std::vector<Running>& running) {
  const auto now = Clock::now();
  std::erase_if(running, [&](Running& r) {
    if (now < r.deadline) return false;
    curl_multi_remove_handle(multi_, r.transfer->handle());
    finish(r.call, {0, {}, "timed out"});
    return true;
  });
}

// A kept body over this request's cap counts as not kept: 5000 bytes with max_bytes at 4096 gives
// a plain download, so no 304 can bring back more than the caller allows.
std::optional<CachedAnswer> CurlHttpClient::kept_answer(const HttpRequest& request) const {
  if (!cache_) return std::nullopt;
  auto kept = cache_->find(request.url);
  if (kept && kept->body.size() > request.max_bytes) return std::nullopt;
  return kept;
}

// A 304 brings back the kept body, fresh again for as long as the server now says; a new
// answer replaces it when the server lets us keep it.
void CurlHttpClient::update_cache(Running& running, HttpResponse& response) {
  if (!response.error.empty()) return;
  const auto now = HttpCache::now_seconds();
  CacheHeaders headers = running.transfer->cache_headers();
  if (response.status == 304 && running.kept) {
    // A 304 may leave out the validators; carrying the old ones over lets the next stale answer be
    // checked the same way. The caller sees a 200 with the kept body.
    if (headers.etag.empty()) headers.etag = running.kept->etag;
    if (headers.last_modified.empty()) headers.last_modified = running.kept->last_modified;
    response.status = 200;
    response.body = std::move(running.kept->body);
  } else if (response.status != 200) {
    return;
  }
  if (auto answer = HttpCache::answer_for(running.url, headers, response.body, now))
    cache_->store(*answer);
}

}  // namespace skycar
