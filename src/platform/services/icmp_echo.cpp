/*
 * Measures how long a host takes to answer, either by an ICMP echo or by a TCP connection. The
 * echo path opens a datagram socket, sends one request and reads packets until one matches its
 * sequence number or the wait ends. Both paths take numeric addresses and give -1 for no time.
 */
#include "platform/services/icmp_echo.hpp"

#include <arpa/inet.h>
#include <netinet/ip_icmp.h>
#include <poll.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace skycar::net {
namespace {

// Adds the data as big-endian 16-bit words, folds the carries back in and inverts the sum. An odd
// last byte counts as a high byte. A request with sequence 1 sums to 0x0800 + 0x0001 = 0x0801,
// giving 0xf7fe.
std::uint16_t checksum(const unsigned char* data, std::size_t size) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 1 < size; i += 2) sum += (data[i] << 8) | data[i + 1];
  if (size % 2) sum += data[size - 1] << 8;
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  return htons(static_cast<std::uint16_t>(~sum));
}

bool send_request(int fd, const Address& target, std::uint16_t sequence) {
  std::array<unsigned char, sizeof(icmphdr) + 16> packet{};
  icmphdr header{};
  header.type = ICMP_ECHO;
  header.un.echo.sequence = htons(sequence);
  // The checksum covers the header too, so the header goes in first with that field zero and is
  // copied again once it is known.
  std::memcpy(packet.data(), &header, sizeof header);
  header.checksum = checksum(packet.data(), packet.size());  // the kernel sets the id and redoes it
  std::memcpy(packet.data(), &header, sizeof header);
  auto sent = ::sendto(fd, packet.data(), packet.size(), 0,
                       reinterpret_cast<const sockaddr*>(&target.storage), target.size);
  return sent == static_cast<ssize_t>(packet.size());
}

bool is_reply(const unsigned char* data, ssize_t size, std::uint16_t sequence) {
  // The signed comparison also rejects the -1 of a failed recv.
  if (size < static_cast<ssize_t>(sizeof(icmphdr))) return false;
  icmphdr header{};
  std::memcpy(&header, data, sizeof header);
  return header.type == ICMP_ECHOREPLY && ntohs(header.un.echo.sequence) == sequence;
}

bool await_reply(int fd, std::uint16_t sequence, Clock::time_point deadline,
                 const StopCheck& stop) {
  std::array<unsigned char, 1500> buffer{};
  // Other packets, such as a late reply to an earlier sequence, are dropped and the wait goes on
  // to the same deadline.
  while (wait_for(fd, POLLIN, deadline, stop) == Wait::Ready) {
    auto got = ::recv(fd, buffer.data(), buffer.size(), 0);
    if (is_reply(buffer.data(), got, sequence)) return true;
  }
  return false;
}

// Rounds down, so a reply in under a millisecond gives 0, which stays distinct from -1.
int elapsed_ms(Clock::time_point start) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

}  // namespace

EchoResult icmp_echo(const std::string& address, Clock::time_point deadline, std::uint16_t sequence,
                     const StopCheck& stop) {
  auto start = Clock::now();
  Socket socket(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP));
  if (!socket.valid()) return {-1, true, std::strerror(errno)};
  // ICMP has no ports; 1 is passed because numeric_address() refuses 0.
  auto target = numeric_address(address, 1);
  if (!target || target->family() != AF_INET) return {};
  if (!send_request(socket.fd(), *target, sequence)) return {};
  if (!await_reply(socket.fd(), sequence, deadline, stop)) return {};
  return {elapsed_ms(start), false, {}};
}

int time_tcp_connect(const std::string& address, int port, Clock::time_point deadline,
                     const StopCheck& stop) {
  auto start = Clock::now();
  auto target = numeric_address(address, port);
  if (!target) return -1;
  auto connection = connect_tcp(*target, deadline, stop);
  if (connection.socket.valid() || connection.error == ECONNREFUSED) return elapsed_ms(start);
  return -1;
}

}  // namespace skycar::net
