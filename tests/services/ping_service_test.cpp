#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/services/ping_icmp.hpp"
#include "platform/services/ping_scripted.hpp"

namespace skycar {
namespace {

using namespace std::chrono_literals;

TEST(ScriptedPing, AnswersSetTimesAtTheNextPollAndStaysSilentWhenTold) {
  ScriptedPing ping(std::nullopt);
  ping.set_time("10.0.0.1", 119);
  ping.set_time("10.0.0.2", -1);
  auto fast = ping.start("10.0.0.1");
  auto failed = ping.start("10.0.0.2");
  auto silent = ping.start("10.0.0.3");
  EXPECT_FALSE(fast->done());
  ping.poll();
  EXPECT_TRUE(fast->done());
  EXPECT_EQ(fast->time_ms(), 119);
  EXPECT_TRUE(failed->done());
  EXPECT_EQ(failed->time_ms(), -1);
  ping.poll();
  EXPECT_FALSE(silent->done());
  EXPECT_EQ(silent->time_ms(), -1);
  EXPECT_EQ(ping.started(), (std::vector<std::string>{"10.0.0.1", "10.0.0.2", "10.0.0.3"}));
}

void await(Ping& ping, const PingCall& call) {
  auto give_up = std::chrono::steady_clock::now() + 20s;
  while (!call.done() && std::chrono::steady_clock::now() < give_up) {
    ping.poll();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(call.done());
}

// Whether the system lets us open an ICMP datagram socket depends on its settings; either way
// the ping must end with a time or a logged failure, never a crash.
TEST(IcmpPing, LoopbackAnswersOrTheFailureIsReported) {
  Log log;
  auto sink = std::make_shared<CapturingSink>();
  log.add_sink(sink);
  IcmpPing ping(log, 1.0);
  auto call = ping.start("127.0.0.1");
  await(ping, *call);
  if (call->time_ms() < 0) {
    EXPECT_TRUE(sink->contains("cannot open an ICMP socket"));
  } else {
    EXPECT_TRUE(sink->lines().empty());
  }
}

TEST(IcmpPing, HostNamesAreNotLookedUp) {
  Log log;
  IcmpPing ping(log, 0.5);
  auto call = ping.start("ping.example");
  await(ping, *call);
  EXPECT_EQ(call->time_ms(), -1);
}

}  // namespace
}  // namespace skycar
