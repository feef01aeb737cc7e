#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/services/ping_service.hpp"

namespace skycar {

// Whether the internet really answers: one ping at a time to the configured address, counted
// as online when it comes back within 119 ms before the time-out.
class CheckInternetConnectivity : public Behaviour<CheckInternetConnectivity>,
                                  public SingleInstance<CheckInternetConnectivity> {
 public:
  static constexpr std::string_view kClassName = "CheckInternetConnectivity";
  static void reflect(Reflect<CheckInternetConnectivity>& r);
  static constexpr int kSlowestAnswerMs = 119;

  using Callback = std::function<void(bool internet, std::shared_ptr<PingCall> ping)>;

  float timeOut = 1.f;  // real seconds
  float tempTime = 0.f;
  bool busy = false;

  void awake() override;
  // A check asked for while another runs answers false at once.
  void CheckInternetConnection(Callback callback);

 private:
  Routine run(std::shared_ptr<PingCall> ping, Callback callback);
};

}  // namespace skycar
