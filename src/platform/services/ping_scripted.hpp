#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/recent_list.hpp"
#include "platform/services/ping_service.hpp"

namespace skycar {

// Answers pings with set round-trip times at the next poll(). An address set to silent never
// answers, which is how a time-out is staged.
class ScriptedPing : public Ping {
 public:
  explicit ScriptedPing(std::optional<int> default_time_ms = 20) : default_(default_time_ms) {}

  void set_time(const std::string& address, int time_ms) { times_[address] = time_ms; }
  void set_silent(const std::string& address) { times_[address] = std::nullopt; }
  void set_default(std::optional<int> time_ms) { default_ = time_ms; }

  std::shared_ptr<PingCall> start(std::string address) override;
  void poll() override;

  // The addresses pinged, oldest first: the latest RecentList::kDefaultLimit of them.
  const std::vector<std::string>& started() const { return started_.items(); }

 private:
  struct Pending {
    std::shared_ptr<PingCall> call;
    int time_ms;
  };

  std::map<std::string, std::optional<int>> times_;
  std::optional<int> default_;
  std::vector<Pending> pending_;
  RecentList<std::string> started_;
};

}  // namespace skycar
