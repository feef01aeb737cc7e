/*
 * Performs GET requests over plain or TLS sockets, with a fresh connection for each attempt. get()
 * hands perform() to the job workers, while get_blocking() runs it on the calling thread.
 * perform() loops over redirects, and fetch_once() resolves, connects, sends the request and reads
 * the answer. One deadline and one stop check are passed down through these steps, so redirects
 * share the request's time budget instead of renewing it. Failures travel back as a response with
 * status 0 and an error text.
 */
#include "platform/services/socket_http_client.hpp"

#include <array>
#include <cstring>

#include "platform/services/http_config.hpp"
#include "platform/services/url_parts.hpp"

namespace skycar {
namespace {

using net::Clock;
using net::Io;
using StopCheck = BackgroundJobs::StopCheck;

struct Attempt {
  HttpResponse response;
  std::string location;  // set for a redirect
};

bool is_redirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

HttpResponse failure(std::string error) {
  return {0, {}, std::move(error)};
}

// Gives a plain failure a generic text when the stream has none, because an empty error is how the
// rest of the code recognises success.
HttpResponse io_failure(Io io, const net::ByteStream& stream) {
  switch (io) {
    case Io::TimedOut:
      return failure("timed out");
    case Io::Stopped:
      return failure("cancelled");
    case Io::Closed:
      return failure("connection closed");
    case Io::Ok:
    case Io::Failed:
      break;
  }
  return failure(stream.error().empty() ? "connection failed" : stream.error());
}

std::string request_text(const UrlParts& url) {
  // A colon in the host means an IPv6 literal, which needs brackets to keep its colons apart from
  // the port's: "::1" on port 8080 becomes "[::1]:8080". The port is left out only when it is the
  // scheme's default, so https on port 80 still names it.
  bool v6 = url.host.find(':') != std::string::npos;
  std::string host = v6 ? "[" + url.host + "]" : url.host;
  bool default_port = url.port == (url.scheme == "https" ? 443 : 80);
  if (!default_port) host += ":" + std::to_string(url.port);
  return "GET " + url.target + " HTTP/1.1\r\nHost: " + host +
         "\r\nUser-Agent: skycar\r\nAccept: */*\r\nConnection: close\r\n\r\n";
}

HttpResponse connect_failure(const net::Connection& connection) {
  if (connection.timed_out) return failure("timed out");
  if (connection.stopped) return failure("cancelled");
  return failure(std::string("cannot connect: ") + std::strerror(connection.error));
}

// Reads the answer until the reader has all of it, the peer closes or the deadline passes.
HttpResponse read_response(net::ByteStream& stream, HttpResponseReader& reader,
                           Clock::time_point deadline, const StopCheck& stop) {
  std::array<char, 16 * 1024> buffer;
  using State = HttpResponseReader::State;
  while (reader.state() == State::Head || reader.state() == State::Body) {
    std::size_t got = 0;
    auto io = stream.read_some(buffer.data(), buffer.size(), got, deadline, stop);
    // A close is not yet an error, since a body without a declared length ends that way. The
    // reader is told, and its state then decides between an answer and a failure.
    if (io == Io::Closed) {
      reader.close();
    } else if (io != Io::Ok) {
      return io_failure(io, stream);
    } else {
      reader.feed({buffer.data(), got});
    }
  }
  if (reader.state() == State::Failed) return failure(reader.error());
  // Any complete answer gets an empty error, so a 404 counts as a response and not as a failure.
  return {reader.status(), reader.take_body(), {}};
}

// Holds references, so the TLS context and the stop check must outlive the fetch. perform() fills
// it by position, which ties its braces to this field order.
struct Fetch {
  const net::TlsContext& tls;
  HttpHeadLimits limits;
  std::size_t max_bytes;
  Clock::time_point deadline;
  const StopCheck& stop;
};

// One GET without following redirects.
Attempt fetch_once(const UrlParts& url, const Fetch& f) {
  std::string error;
  auto address = net::resolve(url.host, url.port, f.deadline, f.stop, error);
  if (!address) return {failure(error), {}};
  auto connection = net::connect_tcp(*address, f.deadline, f.stop);
  if (!connection.socket.valid()) return {connect_failure(connection), {}};
  std::unique_ptr<net::ByteStream> stream;
  if (url.scheme == "https") {
    auto tls = std::make_unique<net::TlsStream>(std::move(connection.socket), f.tls);
    // The request is written only after the handshake succeeds; a failure here ends the attempt
    // with nothing sent.
    if (auto io = tls->handshake(url.host, f.deadline, f.stop); io != Io::Ok) {
      return {io_failure(io, *tls), {}};
    }
    stream = std::move(tls);
  } else {
    stream = std::make_unique<net::PlainStream>(std::move(connection.socket));
  }
  if (auto io = stream->write_all(request_text(url), f.deadline, f.stop); io != Io::Ok) {
    return {io_failure(io, *stream), {}};
  }
  HttpResponseReader reader(f.max_bytes, f.limits);
  Attempt attempt{read_response(*stream, reader, f.deadline, f.stop), {}};
  // Only a fully read answer can redirect. If the location ends up empty, perform() returns the
  // 3xx answer itself.
  if (attempt.response.error.empty() && is_redirect(attempt.response.status)) {
    attempt.location = reader.header("Location");
  }
  return attempt;
}

}  // namespace

// The TLS context and the workers are set up from options_, not from the moved-from parameter, so
// options_ must stay declared before them.
SocketHttpClient::SocketHttpClient(HttpClientOptions options)
    : options_(std::move(options)), tls_(options_.ca_file), jobs_(options_.worker_count) {}

std::shared_ptr<HttpCall> SocketHttpClient::get(const HttpRequest& request) {
  auto call = std::make_shared<HttpCall>(request.url);
  if (!is_http_url(request.url)) {
    jobs_.finish<HttpCall>(call, [url = request.url](HttpCall& done) {
      complete(done, failure(refused_url_error(url)));
    });
    return call;
  }
  // The request is captured by value because the worker may run after get() has returned and the
  // caller's object is gone.
  jobs_.run<HttpCall, HttpResponse>(
      call, [this, request](const StopCheck& stop) { return perform(request, stop); },
      [](HttpCall& done, HttpResponse&& response) { complete(done, std::move(response)); });
  return call;
}

HttpResponse SocketHttpClient::get_blocking(const HttpRequest& request) {
  // This stop check never fires, so only the deadline can cut a blocking request short.
  return perform(request, [] { return false; });
}

void SocketHttpClient::poll() {
  jobs_.poll();
}

HttpResponse SocketHttpClient::perform(const HttpRequest& request, const StopCheck& stop) const {
  auto deadline = net::deadline_after(sane_timeout_seconds(request.timeout_seconds));
  std::string address = request.url;
  // The first fetch is hop 0, so a limit of 5 allows six fetches; if the sixth still redirects,
  // the loop ends with the error below.
  for (int hop = 0; hop <= kMaxRedirects; ++hop) {
    // Parsing again at each hop subjects a redirect target to the same URL check as the original
    // address.
    auto url = parse_http_url(address);
    if (!url) return failure(refused_url_error(address));
    auto attempt =
        fetch_once(*url, {tls_, options_.head_limits, request.max_bytes, deadline, stop});
    if (attempt.location.empty()) return attempt.response;
    // A relative location is resolved against the URL just fetched, which after the first hop is
    // no longer the request's own.
    address = resolve_location(*url, attempt.location);
  }
  return failure("too many redirects");
}

}  // namespace skycar
