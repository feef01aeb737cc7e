/*
 * Times a ping by ICMP, or by TCP connection once ICMP has proved unavailable. The worker runs
 * ping_once() and returns an Answer; the second callback given to jobs_ logs and completes the
 * call, so PingCall stays out of the worker's hands.
 */
#include "platform/services/ping_system.hpp"

#include "platform/services/icmp_echo.hpp"

namespace skycar {

PingOptions configured_ping_options(const Config& config) {
  PingOptions options;
  options.timeout_seconds = config.number("ping_timeout_seconds", options.timeout_seconds);
  auto port = config.number("ping_tcp_port", options.tcp_port);
  // An out-of-range port keeps the default: 70000 leaves 443 in place.
  if (port >= 1 && port <= 65535) options.tcp_port = static_cast<int>(port);
  return options;
}

SystemPing::SystemPing(Log& log, PingOptions options)
    : log_(log), options_(options), use_tcp_(!options.icmp) {}

std::shared_ptr<PingCall> SystemPing::start(std::string address) {
  auto call = std::make_shared<PingCall>(address);
  jobs_.run<PingCall, Answer>(
      call,
      [this, address = std::move(address)](const BackgroundJobs::StopCheck& stop) {
        return ping_once(address, stop);
      },
      [this](PingCall& done, Answer&& answer) {
        if (!answer.icmp_refused.empty()) {
          log_.info("Ping: ICMP sockets are not allowed (" + answer.icmp_refused +
                    "); timing TCP connections to port " + std::to_string(options_.tcp_port) +
                    " instead");
        }
        complete(done, answer.time_ms);
      });
  return call;
}

void SystemPing::poll() {
  jobs_.poll();
}

SystemPing::Answer SystemPing::ping_once(const std::string& address,
                                         const BackgroundJobs::StopCheck& stop) {
  // One deadline covers both methods, so a TCP attempt after a refused ICMP socket gets only the
  // time that is left.
  auto deadline = net::deadline_after(options_.timeout_seconds);
  Answer answer;
  if (!use_tcp_) {
    auto echo = net::icmp_echo(address, deadline, ++sequence_, stop);
    if (!echo.socket_refused) {
      answer.time_ms = echo.time_ms;
      return answer;
    }
    // Later pings skip ICMP altogether, so icmp_refused is filled at most once and the message
    // appears once.
    use_tcp_ = true;
    answer.icmp_refused = echo.socket_error;
  }
  answer.time_ms = net::time_tcp_connect(address, options_.tcp_port, deadline, stop);
  return answer;
}

}  // namespace skycar
