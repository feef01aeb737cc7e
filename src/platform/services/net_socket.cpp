/*
 * Wraps sockets, name lookup and connecting so that waits can end early at a deadline or a stop
 * request. Sockets are non-blocking, and wait_for() does the waiting in short slices. Callers turn
 * text into an Address with numeric_address() or resolve(), then pass it to connect_tcp(), which
 * hands over an owned Socket on success.
 */
#include "platform/services/net_socket.hpp"

#include <netdb.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace skycar::net {
namespace {

// The longest single poll, and so roughly the longest delay before a stop request is noticed.
constexpr auto kSlice = std::chrono::milliseconds(25);

std::optional<Address> lookup(const std::string& host, int port, int flags) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = flags;
  addrinfo* found = nullptr;
  auto service = std::to_string(port);
  if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
    return std::nullopt;
  }
  // Only the first result is used, which may be IPv4 or IPv6.
  Address address;
  std::memcpy(&address.storage, found->ai_addr, found->ai_addrlen);
  address.size = found->ai_addrlen;
  ::freeaddrinfo(found);
  return address;
}

}  // namespace

Socket::~Socket() {
  if (fd_ >= 0) ::close(fd_);
}

Socket& Socket::operator=(Socket&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

// Gives up ownership: with fd_ at -1 the destructor closes nothing, and the caller must close the
// descriptor.
int Socket::release() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

Clock::time_point deadline_after(double seconds) {
  // Clamped so that no configured value overflows the clock.
  double clamped = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, 86'400.0);
  return Clock::now() + std::chrono::microseconds(std::llround(clamped * 1e6));
}

Wait wait_for(int fd, short events, Clock::time_point deadline, const StopCheck& stop) {
  for (;;) {
    if (stop && stop()) return Wait::Stopped;
    auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return Wait::TimedOut;
    // With 60 ms left the waits are about 25, 25 and 10 ms. Less than a millisecond rounds down to
    // 0 and is raised to 1 below, so the loop does not spin.
    auto slice = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::min<Clock::duration>(left, kSlice));
    pollfd waiting{fd, events, 0};
    int got = ::poll(&waiting, 1, static_cast<int>(std::max<long long>(1, slice.count())));
    if (got > 0) return Wait::Ready;  // errors and hang-ups show in the next read or write
    if (got < 0 && errno != EINTR) return Wait::Failed;
  }
}

std::optional<Address> numeric_address(const std::string& host, int port) {
  if (port <= 0 || port > 65535) return std::nullopt;
  return lookup(host, port, AI_NUMERICHOST | AI_NUMERICSERV);
}

std::optional<Address> resolve(const std::string& host, int port, Clock::time_point deadline,
                               const StopCheck& stop, std::string& error) {
  // Numeric addresses need no name lookup, so they return without starting a thread.
  if (auto numeric = numeric_address(host, port)) return numeric;
  if (port <= 0 || port > 65535) {
    error = "bad port";
    return std::nullopt;
  }
  struct Lookup {
    std::mutex mutex;
    bool done = false;
    std::optional<Address> address;
  };
  // getaddrinfo cannot be interrupted, so it runs on a detached thread. Both sides share ownership
  // of this state, because the lookup may finish after resolve() has given up and returned.
  auto shared = std::make_shared<Lookup>();
  std::thread([shared, host, port] {
    auto address = lookup(host, port, AI_NUMERICSERV);
    std::lock_guard lock(shared->mutex);
    shared->address = address;
    shared->done = true;
  }).detach();
  for (;;) {
    {
      std::lock_guard lock(shared->mutex);
      // Checked before stop and the deadline, so an answer that is already there wins.
      if (shared->done) {
        if (!shared->address) error = "cannot resolve " + host;
        return shared->address;
      }
    }
    if (stop && stop()) {
      error = "cancelled";
      return std::nullopt;
    }
    if (Clock::now() >= deadline) {
      error = "timed out";
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

Connection connect_tcp(const Address& address, Clock::time_point deadline, const StopCheck& stop) {
  Connection result;
  Socket socket(::socket(address.family(), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!socket.valid()) {
    result.error = errno;
    return result;
  }
  // A non-blocking connect normally reports EINPROGRESS, which means it is still under way.
  if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address.storage), address.size) !=
          0 &&
      errno != EINPROGRESS) {
    result.error = errno;
    return result;
  }
  switch (wait_for(socket.fd(), POLLOUT, deadline, stop)) {
    case Wait::Ready:
      break;
    case Wait::TimedOut:
      result.timed_out = true;
      return result;
    case Wait::Stopped:
      result.stopped = true;
      return result;
    case Wait::Failed:
      result.error = errno;
      return result;
  }
  // A failed connection also makes the socket writable, so SO_ERROR must be read to tell success
  // from, say, ECONNREFUSED.
  int error = 0;
  socklen_t size = sizeof error;
  ::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &size);
  if (error != 0) {
    result.error = error;
    return result;
  }
  // Moved out only on success; on the earlier returns the local Socket closes the descriptor.
  result.socket = std::move(socket);
  return result;
}

}  // namespace skycar::net
