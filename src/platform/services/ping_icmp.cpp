/*
 * Runs echo requests one after another on a worker thread and hands the results over in poll().
 * start() puts the same job on two lists: queue_, which the worker takes from in order, and
 * pending_, where poll() looks for finished jobs. The worker holds the mutex only to fetch a job
 * and to store its result, so a slow network blocks neither start() nor poll(). The PingCall
 * itself is written only in poll(), which is why it needs no lock.
 */
#include "platform/services/ping_icmp.hpp"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

namespace skycar {
namespace {

using Clock = std::chrono::steady_clock;

// A default Echo is a plain failure: time -1 and nothing to report about the socket.
struct Echo {
  int time_ms = -1;
  std::string socket_error;  // set when the system refused the socket itself
};

class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

std::optional<sockaddr_in> resolve(const std::string& address) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_flags = AI_NUMERICHOST;  // an IP address; a name lookup could stall the worker
  addrinfo* found = nullptr;
  if (::getaddrinfo(address.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
  sockaddr_in target{};
  // Asking for AF_INET means the result holds a sockaddr_in, so the copy size fits.
  std::memcpy(&target, found->ai_addr, sizeof target);
  ::freeaddrinfo(found);
  return target;
}

// Ones' complement sum of big-endian 16-bit words, with carries folded back in. An echo request
// with sequence 1 and zeros elsewhere sums 0x0800 + 0x0001 = 0x0801, which inverts to 0xf7fe.
std::uint16_t checksum(const unsigned char* data, std::size_t size) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 1 < size; i += 2) sum += (data[i] << 8) | data[i + 1];
  // An odd last byte counts as the high half of a word padded with zero.
  if (size % 2) sum += data[size - 1] << 8;
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  return htons(static_cast<std::uint16_t>(~sum));
}

bool send_request(int fd, const sockaddr_in& target, std::uint16_t sequence) {
  std::array<unsigned char, sizeof(icmphdr) + 16> packet{};
  icmphdr header{};
  header.type = ICMP_ECHO;
  header.un.echo.sequence = htons(sequence);
  // The sum must be taken while the checksum field is still zero, so the header is copied in
  // twice.
  std::memcpy(packet.data(), &header, sizeof header);
  header.checksum = checksum(packet.data(), packet.size());  // the kernel sets the id and redoes it
  std::memcpy(packet.data(), &header, sizeof header);
  auto sent = ::sendto(fd, packet.data(), packet.size(), 0,
                       reinterpret_cast<const sockaddr*>(&target), sizeof target);
  return sent == static_cast<ssize_t>(packet.size());
}

bool is_reply(const unsigned char* data, ssize_t size, std::uint16_t sequence) {
  // The signed comparison also rejects the -1 of a failed recv() before the buffer is looked at.
  if (size < static_cast<ssize_t>(sizeof(icmphdr))) return false;
  icmphdr header{};
  std::memcpy(&header, data, sizeof header);
  return header.type == ICMP_ECHOREPLY && ntohs(header.un.echo.sequence) == sequence;
}

// Waits for the matching reply in short slices so that shutting down is never held up long.
bool await_reply(int fd, std::uint16_t sequence, Clock::time_point deadline,
                 const std::function<bool()>& stop) {
  std::array<unsigned char, 1500> buffer{};
  while (!stop()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The cast truncates, so less than a millisecond left already counts as expired.
    if (left.count() <= 0) return false;
    pollfd waiting{fd, POLLIN, 0};
    // A slice that ends empty, or a poll() cut short by a signal, goes back to check stop and
    // deadline again.
    if (::poll(&waiting, 1, static_cast<int>(std::min<long long>(left.count(), 50))) <= 0) continue;
    auto got = ::recv(fd, buffer.data(), buffer.size(), 0);
    if (is_reply(buffer.data(), got, sequence)) return true;
  }
  return false;
}

Echo echo_once(const std::string& address, double timeout_seconds, std::uint16_t sequence,
               const std::function<bool()>& stop) {
  auto start = Clock::now();
  auto deadline =
      start + std::chrono::microseconds(std::llround(std::max(0.0, timeout_seconds) * 1e6));
  Socket socket(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP));
  // Only a refused socket carries a text; a bad address, a failed send and a missing reply all
  // give the bare -1.
  if (socket.fd() < 0) return {-1, std::strerror(errno)};
  auto target = resolve(address);
  if (!target || !send_request(socket.fd(), *target, sequence)) return {};
  if (!await_reply(socket.fd(), sequence, deadline, stop)) return {};
  // Truncated to whole milliseconds: 12.9 ms gives 12, and a reply within the first millisecond
  // gives 0, which is still a success.
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  return {static_cast<int>(elapsed.count()), {}};
}

}  // namespace

// The weak pointer lets a caller cancel by dropping its PingCall. The worker writes echo before
// setting finished, both under the mutex, so poll() may read echo unlocked once it has taken the
// job off pending_.
struct IcmpPing::Job {
  std::string address;
  std::weak_ptr<PingCall> call;
  Echo echo;
  bool finished = false;  // guarded by the service's mutex
};

IcmpPing::IcmpPing(Log& log, double timeout_seconds)
    : log_(log), timeout_seconds_(timeout_seconds), worker_([this] { work(); }) {}

IcmpPing::~IcmpPing() {
  {
    // Set under the mutex so that the worker cannot miss the wake-up between testing stopping_ and
    // going to sleep. Jobs still queued are dropped and their calls never become done.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

std::shared_ptr<PingCall> IcmpPing::start(std::string address) {
  auto call = std::make_shared<PingCall>(address);
  auto job = std::make_shared<Job>();
  job->address = std::move(address);
  job->call = call;
  std::lock_guard lock(mutex_);
  queue_.push_back(job);
  pending_.push_back(job);
  wake_.notify_one();
  return call;
}

void IcmpPing::poll() {
  std::vector<std::shared_ptr<Job>> finished;
  {
    std::lock_guard lock(mutex_);
    // Unfinished jobs move to the front and both groups keep their starting order: with A and C
    // finished but not B, B stays and A, then C, are completed.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [](const auto& job) { return !job->finished; });
    finished.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
  }
  for (auto& job : finished) {
    if (!job->echo.socket_error.empty() && !reported_socket_failure_) {
      reported_socket_failure_ = true;
      log_.warning("Ping unavailable: cannot open an ICMP socket (" + job->echo.socket_error + ")");
    }
    if (auto call = job->call.lock()) complete(*call, job->echo.time_ms);
  }
}

void IcmpPing::work() {
  std::uint16_t sequence = 0;
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    // Read during the network wait without the mutex, hence the atomic stopping_.
    auto stop = [&] { return stopping_.load() || job->call.expired(); };
    // A call dropped while still queued costs no network traffic and no sequence number.
    auto echo = stop() ? Echo{} : echo_once(job->address, timeout_seconds_, ++sequence, stop);
    std::lock_guard lock(mutex_);
    job->echo = std::move(echo);
    job->finished = true;
  }
}

}  // namespace skycar
