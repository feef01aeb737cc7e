#pragma once

#include <memory>
#include <string>

namespace skycar {

// One echo request. time_ms() is the round trip in whole milliseconds, -1 on failure; both
// change only during the service's poll() on the main thread.
class PingCall {
 public:
  explicit PingCall(std::string address) : address_(std::move(address)) {}

  bool done() const { return done_; }
  int time_ms() const { return time_ms_; }
  const std::string& address() const { return address_; }

 private:
  friend class Ping;

  std::string address_;
  int time_ms_ = -1;
  bool done_ = false;
};

class Ping {
 public:
  virtual ~Ping() = default;

  virtual std::shared_ptr<PingCall> start(std::string address) = 0;
  // Hands finished pings over; the engine calls it once a frame.
  virtual void poll() {}

 protected:
  static void complete(PingCall& call, int time_ms) {
    call.time_ms_ = time_ms;
    call.done_ = true;
  }
};

}  // namespace skycar
