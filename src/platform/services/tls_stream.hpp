#pragma once

#include <memory>
#include <string>

#include "platform/services/byte_stream.hpp"

using SSL = struct ssl_st;
using SSL_CTX = struct ssl_ctx_st;

namespace skycar::net {

// Client settings shared by every TLS connection: the system's trusted certificates (or the
// given file), TLS 1.2 at least, peers always verified.
class TlsContext {
 public:
  explicit TlsContext(const std::string& ca_file = {});
  ~TlsContext();
  TlsContext(const TlsContext&) = delete;
  TlsContext& operator=(const TlsContext&) = delete;

  SSL_CTX* get() const { return context_; }

 private:
  SSL_CTX* context_;
};

// TLS over a TCP connection. OpenSSL works on memory buffers and every socket read and write
// is ours, so the handshake is bounded by the same deadline as the rest of the request.
class TlsStream : public ByteStream {
 public:
  TlsStream(Socket socket, const TlsContext& context);
  ~TlsStream() override;
  TlsStream(const TlsStream&) = delete;
  TlsStream& operator=(const TlsStream&) = delete;

  // Shakes hands and checks the peer's certificate is valid for host.
  Io handshake(const std::string& host, Clock::time_point deadline, const StopCheck& stop);
  Io write_all(std::string_view bytes, Clock::time_point deadline, const StopCheck& stop) override;
  Io read_some(char* buffer, std::size_t size, std::size_t& got, Clock::time_point deadline,
               const StopCheck& stop) override;

 private:
  template <class Operation>
  Io drive(Operation operation, int& result, Clock::time_point deadline, const StopCheck& stop);
  Io flush(Clock::time_point deadline, const StopCheck& stop);
  Io fill(Clock::time_point deadline, const StopCheck& stop);
  void describe_failure();

  PlainStream socket_;
  SSL* ssl_ = nullptr;
};

}  // namespace skycar::net
