#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/services/ping_service.hpp"

namespace skycar {

// ICMP echo to an IPv4 address over an unprivileged datagram socket, one ping at a time on a
// worker thread.
// Where the system does not allow such sockets every ping fails (time -1); that is logged once.
class IcmpPing : public Ping {
 public:
  explicit IcmpPing(Log& log, double timeout_seconds = 2.0);
  ~IcmpPing() override;
  IcmpPing(const IcmpPing&) = delete;
  IcmpPing& operator=(const IcmpPing&) = delete;

  std::shared_ptr<PingCall> start(std::string address) override;
  void poll() override;

 private:
  struct Job;

  void work();

  Log& log_;
  double timeout_seconds_;
  bool reported_socket_failure_ = false;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Job>> queue_;
  std::vector<std::shared_ptr<Job>> pending_;
  std::atomic<bool> stopping_{false};
  std::thread worker_;
};

}  // namespace skycar
