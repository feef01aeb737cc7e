/*
 * Turns non-blocking style socket calls into bounded ones: each attempt first waits for the
 * socket, and a wait that does not end in readiness is translated by `to_io` and returned. Only
 * failures of the send or receive itself fill `error_` here.
 */
#include "platform/services/byte_stream.hpp"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace skycar::net {

Io to_io(Wait wait) {
  switch (wait) {
    case Wait::Ready:
      return Io::Ok;
    case Wait::TimedOut:
      return Io::TimedOut;
    case Wait::Stopped:
      return Io::Stopped;
    case Wait::Failed:
      break;
  }
  return Io::Failed;
}

Io PlainStream::write_all(std::string_view bytes, Clock::time_point deadline,
                          const StopCheck& stop) {
  while (!bytes.empty()) {
    if (auto io = to_io(wait_for(socket_.fd(), POLLOUT, deadline, stop)); io != Io::Ok) return io;
    // MSG_NOSIGNAL makes a closed peer an ordinary error instead of a SIGPIPE that would end the
    // process.
    auto sent = ::send(socket_.fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    // Retrying goes back through the wait, so the deadline and stop check still apply.
    if (sent < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (sent < 0) {
      error_ = std::strerror(errno);
      return Io::Failed;
    }
    // A send may take only part of the bytes; the rest goes on the next pass.
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return Io::Ok;
}

Io PlainStream::read_some(char* buffer, std::size_t size, std::size_t& got,
                          Clock::time_point deadline, const StopCheck& stop) {
  for (;;) {
    if (auto io = to_io(wait_for(socket_.fd(), POLLIN, deadline, stop)); io != Io::Ok) return io;
    auto read = ::recv(socket_.fd(), buffer, size, 0);
    if (read < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (read < 0) {
      error_ = std::strerror(errno);
      return Io::Failed;
    }
    if (read == 0) return Io::Closed;
    got = static_cast<std::size_t>(read);
    return Io::Ok;
  }
}

}  // namespace skycar::net
