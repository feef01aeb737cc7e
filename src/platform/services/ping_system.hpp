#pragma once

#include <memory>
#include <string>

#include "platform/core/log.hpp"
#include "platform/services/background_jobs.hpp"
#include "platform/services/config.hpp"
#include "platform/services/ping_service.hpp"

namespace skycar {

struct PingOptions {
  double timeout_seconds = 2.0;
  int tcp_port = 443;  // timed instead where ICMP sockets are not allowed
  bool icmp = true;    // false: time TCP connections only
};

// Reads "ping_timeout_seconds" and "ping_tcp_port".
PingOptions configured_ping_options(const Config& config);

// Pings a numeric address, one at a time on a worker thread: an ICMP echo over an
// unprivileged datagram socket, or, where the system does not allow those (logged once), the
// time a TCP connection to the address takes to be accepted or refused. Names are not
// looked up, so a slow resolver cannot hold a ping up.
class SystemPing : public Ping {
 public:
  explicit SystemPing(Log& log, PingOptions options = {});

  std::shared_ptr<PingCall> start(std::string address) override;
  void poll() override;

 private:
  struct Answer {
    int time_ms = -1;
    std::string icmp_refused;  // why ICMP was not allowed, when it was the first to find out
  };

  Answer ping_once(const std::string& address, const BackgroundJobs::StopCheck& stop);

  Log& log_;
  PingOptions options_;
  // Touched by the worker only.
  bool use_tcp_ = false;
  std::uint16_t sequence_ = 0;
  BackgroundJobs jobs_{1};  // last: its worker stops before the fields above go
};

}  // namespace skycar
