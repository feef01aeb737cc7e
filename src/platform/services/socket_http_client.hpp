#pragma once

#include <memory>
#include <string>

#include "platform/services/background_jobs.hpp"
#include "platform/services/http_client.hpp"
#include "platform/services/http_response_reader.hpp"
#include "platform/services/tls_stream.hpp"

namespace skycar {

struct HttpClientOptions {
  int worker_count = 2;
  HttpHeadLimits head_limits;
  std::string ca_file;  // trusted certificates; empty: the system's
};

// GETs over http and https on a few worker threads, with its own HTTP/1.1 reading so that
// every request ends within its total time-out whatever the server does (trickled headers
// or handshakes included) and headers are capped in count and size. Finished calls wait for
// the next poll() to be handed to the main thread. Redirects are followed a bounded number
// of times; a body larger than the request's cap is dropped with the error "too large".
// Destroying the client stops downloads in flight within a few tens of milliseconds.
class SocketHttpClient : public HttpClient {
 public:
  explicit SocketHttpClient(HttpClientOptions options = {});

  std::shared_ptr<HttpCall> get(const HttpRequest& request) override;
  HttpResponse get_blocking(const HttpRequest& request) override;
  void poll() override;

  static constexpr int kMaxRedirects = 5;

 private:
  HttpResponse perform(const HttpRequest& request, const BackgroundJobs::StopCheck& stop) const;

  HttpClientOptions options_;
  net::TlsContext tls_;
  BackgroundJobs jobs_;  // last: its workers stop before the fields above go
};

}  // namespace skycar
