#pragma once

namespace skycar {

class World;

enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

// What the device reports about its network; no request is made to answer.
class NetworkStatus {
 public:
  virtual ~NetworkStatus() = default;
  virtual Reachability reachability() const = 0;

  bool reachable() const { return reachability() != Reachability::NotReachable; }
};

// The one answer to "is the network up": what the world's network status reports. A world
// without one (a bare engine, a tool) counts as offline, so nothing goes out unasked.
bool online(const World& world);

// Reports whatever it was last told; headless runs and tests switch it on and off.
class FixedNetworkStatus : public NetworkStatus {
 public:
  explicit FixedNetworkStatus(Reachability value = Reachability::ViaLocalArea) : value_(value) {}

  Reachability reachability() const override { return value_; }
  void set(Reachability value) { value_ = value; }
  void set_online(bool online) {
    value_ = online ? Reachability::ViaLocalArea : Reachability::NotReachable;
  }

 private:
  Reachability value_;
};

// A desktop has no cheap, honest reachability signal; it is taken to be on a local network
// unless configured otherwise. Whether the internet really answers is the ping's business.
class DesktopNetworkStatus : public NetworkStatus {
 public:
  explicit DesktopNetworkStatus(Reachability value = Reachability::ViaLocalArea) : value_(value) {}

  Reachability reachability() const override { return value_; }
  void set(Reachability value) { value_ = value; }

 private:
  Reachability value_;
};

}  // namespace skycar
