#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace skycar {

struct HttpResponse;

struct HttpRequest {
  std::string url;
  double timeout_seconds = 10;
  std::size_t max_bytes = 8 * 1024 * 1024;
  // Runs on the client's worker once the answer is in, before it is handed to the main thread:
  // the place for work too slow for a frame (decoding a picture). It must not touch the game.
  std::function<void(HttpResponse&)> prepare = {};
};

struct HttpResponse {
  int status = 0;
  std::string body;  // text or raw bytes
  std::string error;
  std::any prepared = {};  // what the request's prepare step made of the answer

  bool ok() const { return error.empty() && status >= 200 && status <= 299; }
};

// One request in flight. A waiting routine polls done() each frame; the response is filled in
// by the client's poll() on the main thread, so it never changes in the middle of a frame.
class HttpCall {
 public:
  explicit HttpCall(std::string url) : url_(std::move(url)) {}

  bool done() const { return done_; }
  const HttpResponse& response() const { return response_; }
  // Moves the finished response out, so a large body or picture is not copied; response()
  // is empty afterwards.
  HttpResponse take_response() { return std::move(response_); }
  const std::string& url() const { return url_; }

 private:
  friend class HttpClient;

  std::string url_;
  HttpResponse response_;
  bool done_ = false;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;

  // Starts a GET; the call completes during a later poll().
  virtual std::shared_ptr<HttpCall> get(const HttpRequest& request) = 0;
  // Performs a GET on the calling thread; bounded by the request's time-out.
  virtual HttpResponse get_blocking(const HttpRequest& request) = 0;
  // Hands finished calls over; the engine calls it once a frame on the main thread.
  virtual void poll() {}

 protected:
  static void complete(HttpCall& call, HttpResponse response) {
    call.response_ = std::move(response);
    call.done_ = true;
  }
};

// Only plain web addresses are fetched; anything else fails without touching the network.
bool is_http_url(std::string_view url);

// A request's time-out brought into 0.1 s .. 10 min (a value that is no number: the default),
// so that no setting overflows a clock or makes a download wait for ever.
double sane_timeout_seconds(double seconds);

// The error text of a refused address, shared by every client.
std::string refused_url_error(std::string_view url);

}  // namespace skycar
