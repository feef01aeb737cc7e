/*
 * Checks that probe_internet turns one request into a yes or no: the memory client supplies
 * statuses and an outright failure, and a held loopback server supplies silence.
 */
#include <gtest/gtest.h>

#include "http_loopback_server.hpp"
#include "platform/services/curl_http_client.hpp"
#include "platform/services/internet_probe.hpp"
#include "platform/services/memory_http_client.hpp"

namespace skycar {
namespace {

constexpr const char* kProbe = "https://probe.test.example/";

TEST(InternetProbe, OnlyStatus200To298CountsAsOnline) {
  struct Case {
    int status;
    bool online;
  };
  Log log;
  // The cases sit on both sides of each edge: 199 and 200, then 298 and 299. The last is offline
  // although it is a 2xx status.
  for (auto c : {Case{199, false}, Case{200, true}, Case{204, true}, Case{298, true},
                 Case{299, false}, Case{301, false}, Case{404, false}, Case{500, false}}) {
    MemoryHttpClient http;
    http.serve(kProbe, c.status, "");
    EXPECT_EQ(probe_internet(http, kProbe, 5, log), c.online) << c.status;
    // One request even when the answer means offline, so the probe does not retry.
    EXPECT_EQ(http.requested().size(), 1u);
  }
}

TEST(InternetProbe, RequestThatFailsOutrightIsLoggedAndOffline) {
  Log log;
  auto sink = std::make_shared<CapturingSink>();
  log.add_sink(sink);
  MemoryHttpClient http;
  http.fail(kProbe, "host unreachable");
  EXPECT_FALSE(probe_internet(http, kProbe, 5, log));
  EXPECT_TRUE(sink->contains("Internet probe failed: host unreachable"));
}

TEST(InternetProbe, SilentServerEndsAtTheTimeOut) {
  Log log;
  testing::LoopbackServer server;
  server.routes().Get("/", [&](const httplib::Request&, httplib::Response& res) {
    // Were this answer to arrive, its 200 would count as online, so false can only come from the
    // time-out.
    server.hold();
    res.status = 200;
  });
  server.start();
  CurlHttpClient http;
  EXPECT_FALSE(probe_internet(http, server.url("/"), 0.3, log));
}

}  // namespace
}  // namespace skycar
