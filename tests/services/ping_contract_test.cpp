// The behaviour every Ping shares, run against each implementation.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/services/ping_scripted.hpp"
#include "platform/services/ping_system.hpp"
#include "raw_loopback_server.hpp"

namespace skycar {
namespace {

using namespace std::chrono_literals;

using testing::SilentListener;

// Serves both as the system ping's time-out and as the upper bound for a measured time.
constexpr double kTimeoutSeconds = 0.5;

// The system ping is run on TCP here, where a silent address can be staged on the loopback
// device: with ICMP, every loopback address answers.
struct PingKind {
  // The name becomes part of the test's name. The factory is given the log and the port of the
  // silent listener, and an implementation may ignore them.
  const char* name;
  std::function<std::unique_ptr<Ping>(Log&, int silent_port)> make;
};

// The scripted ping answers with 20 by default and has -1 set for the silent address, which gives
// it the same outcome that the system ping reaches by timing out.
const PingKind kPingKinds[] = {
    {"Scripted",
     [](Log&, int) {
       auto ping = std::make_unique<ScriptedPing>(20);
       ping->set_time(SilentListener::kAddress, -1);
       return ping;
     }},
    {"SystemTcp",
     [](Log& log, int silent_port) {
       return std::make_unique<SystemPing>(log, PingOptions{kTimeoutSeconds, silent_port, false});
     }},
};

// The listener and the log are declared before ping_, because creating the ping needs the port and
// the log. Destruction runs the other way, so the ping goes while the log still exists.
class PingContract : public ::testing::TestWithParam<PingKind> {
 protected:
  PingContract() : ping_(GetParam().make(log_, silent_.port())) {}

  void await(const PingCall& call) {
    // Far longer than the 0.5 second time-out, so only a ping that never finishes gets this far.
    auto give_up = std::chrono::steady_clock::now() + 10s;
    while (!call.done() && std::chrono::steady_clock::now() < give_up) {
      ping_->poll();
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(call.done()) << call.address();
  }

  SilentListener silent_;
  Log log_;
  std::unique_ptr<Ping> ping_;
};

TEST_P(PingContract, LoopbackAnswersWithATimeAtALaterPoll) {
  auto call = ping_->start("127.0.0.1");
  EXPECT_FALSE(call->done());
  // -1 means no time, both before the end and after a failure, so only done() tells the two apart.
  EXPECT_EQ(call->time_ms(), -1);
  await(*call);
  EXPECT_GE(call->time_ms(), 0);
  // 0.5 seconds times 1000 gives a limit of 500 ms.
  EXPECT_LT(call->time_ms(), kTimeoutSeconds * 1000);
  EXPECT_EQ(call->address(), "127.0.0.1");
}

TEST_P(PingContract, AnAddressThatNeverAnswersEndsWithoutATime) {
  auto call = ping_->start(SilentListener::kAddress);
  await(*call);
  EXPECT_EQ(call->time_ms(), -1);
}

TEST_P(PingContract, PingsAnswerInTurnAndADroppedOneIsNotWaitedFor) {
  ping_->start(SilentListener::kAddress);  // nobody holds it, so it is not waited for
  auto first = ping_->start("127.0.0.1");
  auto second = ping_->start("127.0.0.1");
  await(*second);
  // Only the second ping was awaited; that the first is done too shows that results arrive in
  // starting order.
  EXPECT_TRUE(first->done());
  EXPECT_GE(first->time_ms(), 0);
  EXPECT_GE(second->time_ms(), 0);
}

// Runs each test once per entry of kPingKinds. GoogleTest allows only letters, digits and
// underscores in these names.
INSTANTIATE_TEST_SUITE_P(AllPings, PingContract, ::testing::ValuesIn(kPingKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skycar
