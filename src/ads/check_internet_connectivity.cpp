/*
 * Runs one ping at a time and reports the outcome through a callback, with busy shutting out a
 * second check meanwhile.
 */
#include "ads/check_internet_connectivity.hpp"

#include "platform/services/config.hpp"

namespace skycar {

void CheckInternetConnectivity::reflect(Reflect<CheckInternetConnectivity>& r) {
  r.field("timeOut", &CheckInternetConnectivity::timeOut)
      .field("tempTime", &CheckInternetConnectivity::tempTime)
      .field("busy", &CheckInternetConnectivity::busy);
}

void CheckInternetConnectivity::awake() {
  claim_if_empty(*this);
}

void CheckInternetConnectivity::CheckInternetConnection(Callback callback) {
  auto* ping = world().find_service<Ping>();
  if (busy || !ping) {
    // The ping is null on this path, so a callback has to test it before use.
    if (callback) callback(false, nullptr);
    return;
  }
  busy = true;
  auto* config = world().find_service<Config>();
  std::string address = config ? config->text("ping_address") : "";
  start_routine(run(ping->start(std::move(address)), std::move(callback)));
}

// Counted in real time: the pause and level-end panels check while the game is frozen.
Routine CheckInternetConnectivity::run(std::shared_ptr<PingCall> ping, Callback callback) {
  while (!ping->done() && tempTime < timeOut) {
    co_await next_frame();
    tempTime += world().time().unscaled_delta_time();
  }
  float waited = tempTime;
  busy = false;
  tempTime = 0.f;
  // Reaching the time-out counts as offline even if the answer came in that last frame: with
  // timeOut 1 and frames of 0.4, waited ends at 1.2. A negative time also fails. State is reset
  // first, so the callback may start another check.
  bool internet = waited < timeOut && ping->done() && ping->time_ms() >= 0 &&
                  ping->time_ms() <= kSlowestAnswerMs;
  if (callback) callback(internet, ping);
}

}  // namespace skycar
