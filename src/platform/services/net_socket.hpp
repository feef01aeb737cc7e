#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace skycar::net {

using Clock = std::chrono::steady_clock;
using StopCheck = std::function<bool()>;

// Owns a file descriptor.
class Socket {
 public:
  Socket() = default;
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket();
  Socket(Socket&& other) noexcept : fd_(other.release()) {}
  Socket& operator=(Socket&& other) noexcept;
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  int fd() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release();

 private:
  int fd_ = -1;
};

enum class Wait { Ready, TimedOut, Stopped, Failed };

// Waits until fd is ready for events (POLLIN, POLLOUT) in short slices, so a stop request or
// the deadline ends the wait within a few tens of milliseconds whatever the peer does.
Wait wait_for(int fd, short events, Clock::time_point deadline, const StopCheck& stop);

struct Address {
  sockaddr_storage storage{};
  socklen_t size = 0;
  int family() const { return storage.ss_family; }
};

// An IP address written as digits (v4 or v6); names are not looked up.
std::optional<Address> numeric_address(const std::string& host, int port);

// Looks a name up on a helper thread so that a resolver that never answers cannot hold the
// caller past its deadline; a helper left behind finishes on its own.
std::optional<Address> resolve(const std::string& host, int port, Clock::time_point deadline,
                               const StopCheck& stop, std::string& error);

struct Connection {
  Socket socket;  // non-blocking; invalid on failure
  int error = 0;  // errno of the failure
  bool timed_out = false;
  bool stopped = false;
};

// A non-blocking TCP connect bounded by the deadline.
Connection connect_tcp(const Address& address, Clock::time_point deadline, const StopCheck& stop);

Clock::time_point deadline_after(double seconds);

}  // namespace skycar::net
