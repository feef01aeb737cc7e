#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace skycar::testing {

// A bare TCP server on 127.0.0.1 with a free port that lets each connection be handled by
// hand, for servers that misbehave in ways a real server library will not.
class RawLoopbackServer {
 public:
  // Runs on its own thread for each connection; stopping() turns true when the server goes.
  using Handler = std::function<void(int fd, const std::atomic<bool>& stopping)>;

  explicit RawLoopbackServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    socklen_t size = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { accept_loop(); });
  }

  ~RawLoopbackServer() {
    stopping_ = true;
    acceptor_.join();
    std::lock_guard lock(mutex_);
    for (auto& connection : connections_) connection.join();
    ::close(listener_);
  }

  int port() const { return port_; }
  std::string url(const std::string& scheme, const std::string& path = "/") const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
  }
  int accepted() const { return accepted_; }

  // Sends once, then repeat for ever, one byte at a time with a pause between bytes.
  static void trickle(int fd, const std::string& once, const std::string& repeat,
                      std::chrono::milliseconds pause, const std::atomic<bool>& stopping) {
    std::string text = once;
    for (std::size_t i = 0; !stopping; ++i) {
      if (i == text.size()) text += repeat;
      if (::send(fd, &text[i], 1, MSG_NOSIGNAL) != 1) return;
      for (auto slept = std::chrono::milliseconds(0); slept < pause && !stopping;
           slept += std::chrono::milliseconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
  }

  // Sends once, then repeat as fast as the peer takes it, until the peer goes.
  static void flood(int fd, const std::string& once, const std::string& repeat,
                    const std::atomic<bool>& stopping) {
    if (::send(fd, once.data(), once.size(), MSG_NOSIGNAL) < 0) return;
    while (repeat.empty() && !stopping) {  // nothing more to say: wait for the peer to go
      pollfd waiting{fd, POLLIN, 0};
      char byte;
      if (::poll(&waiting, 1, 10) > 0 && ::recv(fd, &byte, 1, 0) <= 0) return;
    }
    while (!stopping) {
      pollfd waiting{fd, POLLOUT, 0};
      if (::poll(&waiting, 1, 10) <= 0) continue;
      if (::send(fd, repeat.data(), repeat.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0 &&
          errno != EAGAIN) {
        return;
      }
    }
  }

 private:
  void accept_loop() {
    while (!stopping_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, 10) <= 0) continue;
      int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      ++accepted_;
      std::lock_guard lock(mutex_);
      connections_.emplace_back([this, fd] {
        handler_(fd, stopping_);
        ::close(fd);
      });
    }
  }

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> accepted_{0};
  std::mutex mutex_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

// A listener on 127.0.0.2 whose queue is kept full, so that a further connection attempt is
// never answered at all: neither accepted nor refused.
class SilentListener {
 public:
  SilentListener() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK + 1);
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 0);
    socklen_t size = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    for (int& fill : fills_) {
      fill = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      ::connect(fill, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ~SilentListener() {
    for (int fill : fills_) ::close(fill);
    ::close(listener_);
  }

  static constexpr const char* kAddress = "127.0.0.2";
  int port() const { return port_; }

 private:
  int listener_ = -1;
  int port_ = 0;
  int fills_[3] = {-1, -1, -1};
};

}  // namespace skycar::testing
