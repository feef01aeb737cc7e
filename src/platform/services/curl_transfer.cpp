/*
 * Wraps one libcurl easy handle for one GET, usable either directly or inside a multi handle. The
 * constructor sets every option, libcurl then feeds headers and body through the two static
 * callbacks, and finish() turns the result code into a response. The callbacks enforce the size
 * limits by refusing data and leave a flag behind, which error_text() reads to name the real
 * cause.
 */
#include "platform/services/curl_transfer.hpp"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace skycar::net {

namespace {

constexpr double kMaxConnectSeconds = 10;

// The value is passed to a variadic libcurl function that expects a long, so the conversion has to
// happen here; 1.5 seconds becomes 1500.
long milliseconds(double seconds) {
  return static_cast<long>(seconds * 1000.0);
}

}  // namespace

void ensure_curl_ready() {
  static std::once_flag once;
  // If the set-up throws, the once flag stays unset and the next caller tries again.
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      throw std::runtime_error("libcurl cannot be initialised");
  });
}

CurlTransfer::CurlTransfer(const HttpRequest& request, const TransferOptions& options,
                           const CachedAnswer* kept)
    : handle_(curl_easy_init()), max_body_(request.max_bytes), head_limits_(options.head_limits) {
  if (!handle_) throw std::runtime_error("libcurl cannot make a transfer");
  const double timeout = sane_timeout_seconds(request.timeout_seconds);
  curl_easy_setopt(handle_, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps a redirect from leading to another scheme, such as file.
  curl_easy_setopt(handle_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle_, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(handle_, CURLOPT_TIMEOUT_MS, milliseconds(timeout));
  // Connecting gets at most ten seconds of the total: a 30 second request may spend 10 on it, a 4
  // second one all 4.
  curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT_MS,
                   milliseconds(std::min(timeout, kMaxConnectSeconds)));
  // Time-outs must not rely on signals, since transfers run on a worker thread.
  curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.ca_file.empty()) curl_easy_setopt(handle_, CURLOPT_CAINFO, options.ca_file.c_str());
  // This catches a length the server declares up front; on_body catches bodies with no declared
  // length and those that grow when decoded.
  curl_easy_setopt(handle_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(max_body_));
  curl_easy_setopt(handle_, CURLOPT_ACCEPT_ENCODING, "");  // whatever this libcurl can decode
  curl_easy_setopt(handle_, CURLOPT_USERAGENT, "skycar");
  curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &CurlTransfer::on_body);
  // The handle keeps raw pointers to this object and its error buffer, so the object must stay at
  // the same address while the handle lives.
  curl_easy_setopt(handle_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(handle_, CURLOPT_HEADERFUNCTION, &CurlTransfer::on_header);
  curl_easy_setopt(handle_, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(handle_, CURLOPT_ERRORBUFFER, error_);
  curl_easy_setopt(handle_, CURLOPT_PRIVATE, this);
  if (kept) ask_if_changed(*kept);
}

CurlTransfer::~CurlTransfer() {
  // The handle refers to the header list without owning it, so the handle goes first.
  curl_easy_cleanup(handle_);
  curl_slist_free_all(request_headers_);
}

// An answer kept without either validator adds no header, and the request stays a plain GET.
void CurlTransfer::ask_if_changed(const CachedAnswer& kept) {
  if (!kept.etag.empty())
    request_headers_ = curl_slist_append(request_headers_, ("If-None-Match: " + kept.etag).c_str());
  if (!kept.last_modified.empty())
    request_headers_ =
        curl_slist_append(request_headers_, ("If-Modified-Since: " + kept.last_modified).c_str());
  if (request_headers_) curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, request_headers_);
}

// A body that grows past the cap ends the transfer at once (returning less than was given).
std::size_t CurlTransfer::on_body(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  const std::size_t bytes = size * count;
  transfer.body_started_ = true;
  // The stored body never exceeds the cap, so the subtraction cannot wrap, whereas adding the
  // sizes could. With a cap of 100 and 90 stored, a chunk of 20 is refused and a chunk of 10 still
  // fits.
  if (bytes > transfer.max_body_ - transfer.body_.size()) {
    transfer.body_too_large_ = true;
    return 0;
  }
  transfer.body_.append(data, bytes);
  return bytes;
}

// libcurl calls this for each header line, status lines included, and again for every response
// along a redirect chain, so the limits cover the sum of them.
std::size_t CurlTransfer::on_header(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  const std::size_t bytes = size * count;
  transfer.head_bytes_ += bytes;
  ++transfer.head_count_;
  if (transfer.head_bytes_ > transfer.head_limits_.max_bytes ||
      transfer.head_count_ > transfer.head_limits_.max_count) {
    transfer.head_too_large_ = true;
    return 0;
  }
  transfer.cache_headers_.take(std::string_view(data, bytes));
  return bytes;
}

std::string CurlTransfer::error_text(CURLcode result) const {
  // The flags come before the result code because a refused callback reaches libcurl only as a
  // general write error.
  if (body_too_large_ || result == CURLE_FILESIZE_EXCEEDED) return "too large";
  // libcurl refuses a single header line past its own buffer before our count sees it, with
  // no more than "out of memory" to say.
  if (head_too_large_ || (result == CURLE_OUT_OF_MEMORY && !body_started_))
    return "headers too large";
  switch (result) {
    case CURLE_OPERATION_TIMEDOUT:
      return "timed out";
    case CURLE_TOO_MANY_REDIRECTS:
      return "too many redirects";
    case CURLE_UNSUPPORTED_PROTOCOL:
      return "unsupported address";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
      return std::string("certificate rejected: ") + (*error_ ? error_ : "not trusted");
    default:
      return *error_ ? error_ : curl_easy_strerror(result);
  }
}

// An HTTP error such as 404 is still a completed transfer: it returns its status and body with no
// error text. A failed transfer returns only the error, dropping any partial body. The body is
// moved out, so call this once.
HttpResponse CurlTransfer::finish(CURLcode result) {
  HttpResponse response;
  if (result != CURLE_OK) {
    response.error = error_text(result);
    return response;
  }
  long status = 0;
  curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  response.body = std::move(body_);
  return response;
}

}  // namespace skycar::net
