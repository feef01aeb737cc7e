#pragma once

#include <string>

#include "platform/services/net_socket.hpp"

namespace skycar::net {

struct EchoResult {
  int time_ms = -1;
  bool socket_refused = false;  // the system does not let this process open an ICMP socket
  std::string socket_error;
};

// One ICMP echo to a numeric IPv4 address over an unprivileged datagram socket.
EchoResult icmp_echo(const std::string& address, Clock::time_point deadline, std::uint16_t sequence,
                     const StopCheck& stop);

// Times a TCP connection to address:port. A refused connection is an answer too: the host
// replied. Returns -1 when nothing answered before the deadline or the address is no number.
int time_tcp_connect(const std::string& address, int port, Clock::time_point deadline,
                     const StopCheck& stop);

}  // namespace skycar::net
