/*
 * Looks the answer up in start() but delivers it in poll(), so a call is never done when start()
 * returns.
 */
#include "platform/services/ping_scripted.hpp"

namespace skycar {

std::shared_ptr<PingCall> ScriptedPing::start(std::string address) {
  started_.push_back(address);
  auto it = times_.find(address);
  auto time = it != times_.end() ? it->second : default_;
  auto call = std::make_shared<PingCall>(std::move(address));
  if (time) pending_.push_back({call, *time});
  return call;
}

void ScriptedPing::poll() {
  auto due = std::move(pending_);
  // Moving from a vector leaves its contents unspecified.
  pending_.clear();
  for (auto& p : due) complete(*p.call, p.time_ms);
}

}  // namespace skycar
