/*
 * Runs a TLS client while doing the socket traffic itself. OpenSSL sees only two memory buffers:
 * flush() sends the records it leaves in one, and fill() puts received bytes into the other.
 * drive() repeats an OpenSSL call around these two until it succeeds, fails or the connection
 * closes. handshake() has to succeed before write_all() or read_some(), as only it checks that
 * ssl_ was created.
 */
#include "platform/services/tls_stream.hpp"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <array>

namespace skycar::net {
namespace {

bool is_ip_literal(const std::string& host) {
  unsigned char buffer[sizeof(in6_addr)];
  return ::inet_pton(AF_INET, host.c_str(), buffer) == 1 ||
         ::inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

}  // namespace

TlsContext::TlsContext(const std::string& ca_file) : context_(SSL_CTX_new(TLS_client_method())) {
  if (!context_) return;
  SSL_CTX_set_min_proto_version(context_, TLS1_2_VERSION);
  // With no callback OpenSSL's own verdict stands, so a certificate that fails verification ends
  // the handshake.
  SSL_CTX_set_verify(context_, SSL_VERIFY_PEER, nullptr);
  if (ca_file.empty()) {
    SSL_CTX_set_default_verify_paths(context_);
  } else {
    SSL_CTX_load_verify_locations(context_, ca_file.c_str(), nullptr);
  }
}

TlsContext::~TlsContext() {
  SSL_CTX_free(context_);
}

TlsStream::TlsStream(Socket socket, const TlsContext& context)
    : socket_(std::move(socket)), ssl_(context.get() ? SSL_new(context.get()) : nullptr) {
  if (!ssl_) return;
  // ssl_ takes ownership of both buffers, so SSL_free() releases them too. An empty memory buffer
  // asks for a retry instead of reporting end of data, which is how drive() comes to see
  // SSL_ERROR_WANT_READ.
  SSL_set_bio(ssl_, BIO_new(BIO_s_mem()), BIO_new(BIO_s_mem()));
}

TlsStream::~TlsStream() {
  SSL_free(ssl_);
}

Io TlsStream::handshake(const std::string& host, Clock::time_point deadline,
                        const StopCheck& stop) {
  if (!ssl_) {
    error_ = "cannot set up TLS";
    return Io::Failed;
  }
  // The expected name must be set before SSL_connect(), which matches it while verifying the
  // certificate. An IP address gets no server name extension, as that carries only DNS names.
  auto* param = SSL_get0_param(ssl_);
  if (is_ip_literal(host)) {
    X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str());
  } else {
    SSL_set_tlsext_host_name(ssl_, host.c_str());
    X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size());
  }
  int result = 0;
  return drive([&] { return SSL_connect(ssl_); }, result, deadline, stop);
}

Io TlsStream::write_all(std::string_view bytes, Clock::time_point deadline, const StopCheck& stop) {
  while (!bytes.empty()) {
    int written = 0;
    // bytes stays unchanged while drive() repeats the call, because OpenSSL wants a retried
    // SSL_write() to have the same arguments.
    auto io = drive([&] { return SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size())); },
                    written, deadline, stop);
    if (io != Io::Ok) return io;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return Io::Ok;
}

Io TlsStream::read_some(char* buffer, std::size_t size, std::size_t& got,
                        Clock::time_point deadline, const StopCheck& stop) {
  int read = 0;
  auto io =
      drive([&] { return SSL_read(ssl_, buffer, static_cast<int>(size)); }, read, deadline, stop);
  if (io == Io::Ok) got = static_cast<std::size_t>(read);
  return io;
}

// Runs one OpenSSL operation to the end, moving its records between the memory buffers and
// the socket as it asks.
template <class Operation>
Io TlsStream::drive(Operation operation, int& result, Clock::time_point deadline,
                    const StopCheck& stop) {
  for (;;) {
    // SSL_get_error() also looks at the thread's error queue, where an old entry could pass for a
    // failure of this call.
    ERR_clear_error();
    result = operation();
    int reason = SSL_get_error(ssl_, result);
    // Sent before the result is judged: a handshake step that waits for the peer has left records
    // the peer needs first, and a failed one may have left an alert.
    if (auto io = flush(deadline, stop); io != Io::Ok) return io;
    if (result > 0) return Io::Ok;
    if (reason == SSL_ERROR_WANT_READ) {
      if (auto io = fill(deadline, stop); io != Io::Ok) return io;
    } else if (reason == SSL_ERROR_ZERO_RETURN) {
      return Io::Closed;
    } else if (reason != SSL_ERROR_WANT_WRITE) {
      describe_failure();
      return Io::Failed;
    }
  }
}

Io TlsStream::flush(Clock::time_point deadline, const StopCheck& stop) {
  std::array<char, 16 * 1024> buffer;
  BIO* out = SSL_get_wbio(ssl_);
  while (BIO_ctrl_pending(out) > 0) {
    // With 40000 bytes pending, the passes take 16384, 16384 and 7232.
    int taken = BIO_read(out, buffer.data(), static_cast<int>(buffer.size()));
    if (taken <= 0) break;
    auto io = socket_.write_all({buffer.data(), static_cast<std::size_t>(taken)}, deadline, stop);
    if (io != Io::Ok) {
      error_ = socket_.error();
      return io;
    }
  }
  return Io::Ok;
}

Io TlsStream::fill(Clock::time_point deadline, const StopCheck& stop) {
  std::array<char, 16 * 1024> buffer;
  std::size_t got = 0;
  auto io = socket_.read_some(buffer.data(), buffer.size(), got, deadline, stop);
  if (io == Io::Ok) {
    BIO_write(SSL_get_rbio(ssl_), buffer.data(), static_cast<int>(got));
  } else if (io == Io::Failed) {
    error_ = socket_.error();
  }
  return io;
}

void TlsStream::describe_failure() {
  long verify = SSL_get_verify_result(ssl_);
  if (verify != X509_V_OK) {
    error_ = std::string("certificate rejected: ") + X509_verify_cert_error_string(verify);
    return;
  }
  const char* reason = ERR_reason_error_string(ERR_peek_last_error());
  error_ = reason ? std::string("TLS failure: ") + reason : std::string("TLS failure");
}

}  // namespace skycar::net
