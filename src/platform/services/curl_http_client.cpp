#include "platform/services/curl_http_client.hpp"

#include <algorithm>
#include <stdexcept>

namespace skycar {

namespace {

// How long the worker sleeps in libcurl at most; get() and the destructor wake it earlier.
constexpr int kWaitMs = 50;

}  // namespace

CurlHttpClient::CurlHttpClient(CurlHttpClientOptions options)
    : options_(std::move(options)),
      transfer_options_{options_.head_limits, options_.ca_file},
      multi_((net::ensure_curl_ready(), curl_multi_init())) {
  if (!multi_) throw std::runtime_error("libcurl cannot make a download queue");
  curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, options_.max_host_connections);
  worker_ = std::thread([this] { work_loop(); });
}

CurlHttpClient::~CurlHttpClient() {
  stopping_ = true;
  curl_multi_wakeup(multi_);
  worker_.join();
  curl_multi_cleanup(multi_);
}

std::shared_ptr<HttpCall> CurlHttpClient::get(const HttpRequest& request) {
  auto call = std::make_shared<HttpCall>(request.url);
  if (!is_http_url(request.url)) {
    finish(call, {0, {}, refused_url_error(request.url)});
    return call;
  }
  {
    std::lock_guard lock(mutex_);
    asked_.push_back({call, request});
  }
  curl_multi_wakeup(multi_);
  return call;
}

HttpResponse CurlHttpClient::get_blocking(const HttpRequest& request) {
  if (!is_http_url(request.url)) return {0, {}, refused_url_error(request.url)};
  net::CurlTransfer transfer(request, transfer_options_);
  return transfer.finish(curl_easy_perform(transfer.handle()));
}

void CurlHttpClient::poll() {
  std::vector<Finished> finished;
  {
    std::lock_guard lock(mutex_);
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
    collect_done(running);
    drop_abandoned(running);
    curl_multi_poll(multi_, nullptr, 0, kWaitMs, nullptr);
  }
  for (auto& r : running) curl_multi_remove_handle(multi_, r.transfer->handle());
}

void CurlHttpClient::start_asked(std::vector<Running>& running) {
  std::vector<Pending> asked;
  {
    std::lock_guard lock(mutex_);
    asked.swap(asked_);
  }
  for (auto& a : asked) {
    auto transfer = std::make_unique<net::CurlTransfer>(a.request, transfer_options_);
    curl_multi_add_handle(multi_, transfer->handle());
    running.push_back({std::move(a.call), std::move(transfer)});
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
    finish(it->call, it->transfer->finish(result));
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

}  // namespace skycar
