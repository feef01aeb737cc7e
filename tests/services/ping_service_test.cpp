#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/services/ping_scripted.hpp"
#include "platform/services/ping_system.hpp"
#include "raw_loopback_server.hpp"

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

int ping_once(Ping& ping, const std::string& address) {
  auto call = ping.start(address);
  await(ping, *call);
  return call->time_ms();
}

// A host that accepts the connection answers, and so does one that refuses it: either way
// it is there. Names are not looked up.
TEST(SystemPing, TcpTimesAcceptedAndRefusedConnections) {
  testing::RawLoopbackServer listening([](int, const std::atomic<bool>&) {});
  Log log;
  SystemPing open(log, {1.0, listening.port(), false});
  EXPECT_GE(ping_once(open, "127.0.0.1"), 0);
  // The server's thread counts the connection a moment after the client sees it open.
  auto give_up = std::chrono::steady_clock::now() + 5s;
  while (listening.accepted() < 1 && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(1ms);
  EXPECT_EQ(listening.accepted(), 1);
  SystemPing refused(log, {1.0, listening.port() + 1, false});
  EXPECT_GE(ping_once(refused, "127.0.0.1"), 0);
  EXPECT_EQ(ping_once(open, "ping.example"), -1);
  EXPECT_EQ(ping_once(open, "localhost"), -1);
}

// Whether this process may open ICMP sockets depends on the system; where it may not, the
// ping says once that it times TCP connections instead, and loopback still answers.
TEST(SystemPing, FallsBackToTcpWhereIcmpIsNotAllowedAndSaysSoOnce) {
  Log log;
  auto sink = std::make_shared<CapturingSink>();
  log.add_sink(sink);
  SystemPing ping(log, {1.0, 443, true});
  EXPECT_GE(ping_once(ping, "127.0.0.1"), 0);
  EXPECT_GE(ping_once(ping, "127.0.0.1"), 0);
  std::size_t said = 0;
  for (const auto& line : sink->lines()) said += line.text.find("timing TCP") != std::string::npos;
  EXPECT_LE(said, 1u);
}

TEST(SystemPing, ConfiguredFromTheSettings) {
  Config config(nlohmann::json{{"ping_timeout_seconds", 0.25}, {"ping_tcp_port", 8443}});
  auto options = configured_ping_options(config);
  EXPECT_DOUBLE_EQ(options.timeout_seconds, 0.25);
  EXPECT_EQ(options.tcp_port, 8443);
  for (double bad : {0.0, 70000.0, -1.0, 1e30}) {
    Config wrong(nlohmann::json{{"ping_tcp_port", bad}});
    EXPECT_EQ(configured_ping_options(wrong).tcp_port, 443) << bad;
  }
}

}  // namespace
}  // namespace skycar
