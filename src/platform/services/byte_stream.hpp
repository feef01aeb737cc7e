#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/net_socket.hpp"

namespace skycar::net {

enum class Io { Ok, Closed, TimedOut, Stopped, Failed };

// A connection a request is written to and its answer read from, every wait bounded by the
// deadline and the stop check.
class ByteStream {
 public:
  virtual ~ByteStream() = default;

  virtual Io write_all(std::string_view bytes, Clock::time_point deadline,
                       const StopCheck& stop) = 0;
  // Reads at least one byte into buffer, or says why not.
  virtual Io read_some(char* buffer, std::size_t size, std::size_t& got, Clock::time_point deadline,
                       const StopCheck& stop) = 0;

  // What went wrong after Failed.
  const std::string& error() const { return error_; }

 protected:
  std::string error_;
};

// A plain TCP connection.
class PlainStream : public ByteStream {
 public:
  explicit PlainStream(Socket socket) : socket_(std::move(socket)) {}

  Io write_all(std::string_view bytes, Clock::time_point deadline, const StopCheck& stop) override;
  Io read_some(char* buffer, std::size_t size, std::size_t& got, Clock::time_point deadline,
               const StopCheck& stop) override;

 private:
  Socket socket_;
};

Io to_io(Wait wait);

}  // namespace skycar::net
