/*
 * Tests what the curl client does with real connections: time-outs, size limits, redirects,
 * proxies, connection sharing and shutdown. Ordinary answers come from the fixture's loopback
 * server, while tests that need broken or unending ones start a raw server of their own. A call
 * from get() is finished by poll(), which await() repeats, whereas get_blocking() returns the
 * finished response. Many checks depend on elapsed time, so their limits leave room for a busy
 * machine.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "http_loopback_server.hpp"
#include "platform/services/curl_http_client.hpp"
#include "platform/services/http_config.hpp"
#include "raw_loopback_server.hpp"

namespace skycar {
namespace {

using namespace std::chrono_literals;

class CurlHttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& r = server_.routes();
    r.Get("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain");
    });
    r.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Blocks the handler until the server is stopped: stop() releases it first, so the server's
      // thread can be joined.
      server_.hold();
      res.set_content("late", "text/plain");
    });
    r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(200'000, 'b'), "text/plain");
    });
    r.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
      // Chunked answers announce no total size, so the client can notice the cap only while bytes
      // arrive. Here 100 chunks of 10,000 make 1,000,000 bytes, and a cap of 50,000 is passed in
      // the sixth.
      res.set_chunked_content_provider("text/plain",
                                       [](std::size_t offset, httplib::DataSink& sink) {
                                         if (offset >= 1'000'000) {
                                           sink.done();
                                         } else {
                                           std::string chunk(10'000, 's');
                                           sink.write(chunk.data(), chunk.size());
                                         }
                                         // True asks to be called again; the body ends through
                                         // done() once the offset reaches a million.
                                         return true;
                                       });
    });
    r.Get("/moved",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
    r.Get("/loop",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    server_.start();
  }

  HttpRequest request(const std::string& path, double timeout = 5) {
    HttpRequest r;
    r.url = server_.url(path);
    r.timeout_seconds = timeout;
    return r;
  }

  // Polls like the frame loop would, with a guard so a broken client fails instead of hanging.
  void await(HttpClient& client, const HttpCall& call) {
    auto give_up = std::chrono::steady_clock::now() + 20s;
    while (!call.done() && std::chrono::steady_clock::now() < give_up) {
      client.poll();
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(call.done()) << call.url();
  }

  // Declared before the client and so destroyed after it, which ends the client's downloads before
  // their server stops.
  testing::LoopbackServer server_;
  CurlHttpClient http_;
};

TEST_F(CurlHttpClientTest, SilentServerTimesOut) {
  auto blocking = http_.get_blocking(request("/slow", 0.3));
  auto call = http_.get(request("/slow", 0.3));
  await(http_, *call);
  // Both ended while the handler was still held, so the time-out ended them.
  for (const auto& response : {blocking, call->response()}) {
    EXPECT_FALSE(response.ok());
    EXPECT_EQ(response.error, "timed out");
  }
}

TEST_F(CurlHttpClientTest, BodiesPastTheCapAreDropped) {
  // The first path states its length in advance and the second does not, so the cap must work both
  // from the header and by counting.
  for (const char* path : {"/big", "/stream"}) {
    SCOPED_TRACE(path);
    auto capped = request(path);
    capped.max_bytes = 50'000;
    auto response = http_.get_blocking(capped);
    EXPECT_EQ(response.error, "too large");
    EXPECT_TRUE(response.body.empty());
    EXPECT_FALSE(response.ok());
  }
  auto exact = request("/big");
  exact.max_bytes = 200'000;
  EXPECT_EQ(http_.get_blocking(exact).body.size(), 200'000u);
}

TEST_F(CurlHttpClientTest, FollowsRedirectsABoundedNumberOfTimes) {
  auto moved = http_.get_blocking(request("/moved"));
  EXPECT_TRUE(moved.ok());
  EXPECT_EQ(moved.body, "hello");
  EXPECT_EQ(http_.get_blocking(request("/loop")).error, "too many redirects");
}

TEST_F(CurlHttpClientTest, ClosedPortIsAnError) {
  // Starting and stopping a server yields a port on which nothing listens any more.
  testing::LoopbackServer closed;
  closed.start();
  auto url = closed.url("/");
  closed.stop();
  auto response = http_.get_blocking({url, 2});
  EXPECT_FALSE(response.ok());
  EXPECT_FALSE(response.error.empty());
}

using Clock = std::chrono::steady_clock;
using testing::RawLoopbackServer;

// A server that trickles one byte at a time keeps every single read alive; only the total
// time-out can end the download. Over https it trickles the first record of its handshake.
TEST_F(CurlHttpClientTest, TrickledHeadersAndHandshakesEndAtTheTotalTimeOut) {
  struct Case {
    const char* scheme;
    std::string once;
    std::string repeat;
  };
  const Case cases[] = {
      {"http", "HTTP/1.1 200 OK\r\n", "X-Slow: y\r\n"},
      {"https", std::string("\x16\x03\x03\x40\x00", 5), "\x02"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scheme);
    RawLoopbackServer server([&](int fd, const std::atomic<bool>& stopping) {
      RawLoopbackServer::trickle(fd, c.once, c.repeat, 100ms, stopping);
    });
    HttpRequest slow{server.url(c.scheme), 1.0};
    auto started = Clock::now();
    // Started before the blocking download so that both run at once. One after the other, two
    // time-outs of 1 s would take 2 s and break the limit of 1.5 s below.
    auto call = http_.get(slow);
    auto blocking = http_.get_blocking(slow);
    await(http_, *call);
    EXPECT_LT(Clock::now() - started, 1500ms);
    EXPECT_EQ(blocking.error, "timed out");
    EXPECT_EQ(call->response().error, "timed out");
  }
}

TEST_F(CurlHttpClientTest, AConnectionNeverAnsweredEndsAtTheTimeOut) {
  testing::SilentListener silent;
  auto url = "http://" + std::string(silent.kAddress) + ":" + std::to_string(silent.port()) + "/";
  auto started = Clock::now();
  EXPECT_EQ(http_.get_blocking({url, 0.5}).error, "timed out");
  // The 0.5 s must cover connecting as well, since this download never gets as far as an answer.
  EXPECT_LT(Clock::now() - started, 1s);
}

// A host that never answers, with every connection it may have taken, holds up neither a
// download from another host nor the time-out of one of its own that waits for a connection:
// each download's time-out counts from when it was asked.
TEST_F(CurlHttpClientTest, ASlowHostHoldsUpNeitherAnotherHostNorATimeOutCountedFromAsking) {
  RawLoopbackServer slow([](int fd, const std::atomic<bool>& stopping) {
    RawLoopbackServer::trickle(fd, "HTTP/1.1 200 OK\r\n", "X-Slow: y\r\n", 100ms, stopping);
  });
  CurlHttpClientOptions two_a_host;
  // With two connections allowed, two of the four downloads below occupy them and the other two
  // queue. Their 30 s time-out keeps them pending for the whole test.
  two_a_host.max_host_connections = 2;
  CurlHttpClient client(two_a_host);
  std::vector<std::shared_ptr<HttpCall>> stuck;
  for (int i = 0; i < 4; ++i) stuck.push_back(client.get({slow.url("http"), 30.0}));
  // Both connections must be taken before the timing starts, or the download asked for next could
  // get one of them.
  auto give_up = Clock::now() + 5s;
  while (slow.accepted() < 2 && Clock::now() < give_up) std::this_thread::sleep_for(1ms);

  const auto asked = Clock::now();
  auto waiting = client.get({slow.url("http"), 1.0});
  auto fast = client.get(request("/text"));
  await(client, *fast);
  EXPECT_EQ(fast->response().body, "hello");
  // The fast download came back while this one was still queued, so the full host did not delay
  // the other.
  EXPECT_FALSE(waiting->done());

  await(client, *waiting);
  const auto took = Clock::now() - asked;
  EXPECT_EQ(waiting->response().error, "timed out");
  // The lower bound shows that the download was given its full second, less 50 ms for timer
  // rounding. Had the time-out begun with a connection, it would not have started while the stuck
  // downloads held both, and the upper bound would fail.
  EXPECT_GE(took, 950ms);
  EXPECT_LT(took, 2500ms);
  EXPECT_EQ(slow.accepted(), 2);  // it never had a connection of its own
  for (const auto& call : stuck) EXPECT_FALSE(call->done());
}

TEST_F(CurlHttpClientTest, ThePreparationRunsOnTheWorkerBeforeTheAnswerIsHandedOver) {
  // A default id stands for no thread, so the first check below shows that the preparation ran at
  // all and the second that it ran off the polling thread.
  std::atomic<std::thread::id> prepared_on{};
  HttpRequest asked = request("/text");
  asked.prepare = [&](HttpResponse& response) {
    prepared_on = std::this_thread::get_id();
    // std::any keeps the exact type, here std::size_t, and any_cast must name the same one. The
    // value is 5, the length of "hello".
    response.prepared = response.body.size();
  };
  auto call = http_.get(asked);
  await(http_, *call);
  EXPECT_NE(prepared_on.load(), std::thread::id{});
  EXPECT_NE(prepared_on.load(), std::this_thread::get_id());
  EXPECT_EQ(std::any_cast<std::size_t>(call->response().prepared), 5u);
}

TEST_F(CurlHttpClientTest, EndlessOrHugeHeadersAreCut) {
  struct Case {
    const char* name;
    std::string once;
    std::string repeat;
  };
  // Headers can grow by many short lines, by one line that does not end, or by interim answers
  // without a final one. In the last case each block is small and complete, so a limit counted
  // afresh for each answer would not be reached.
  const Case cases[] = {
      {"many headers", "HTTP/1.1 200 OK\r\n", "X-Fill: " + std::string(100, 'a') + "\r\n"},
      {"one endless line", "HTTP/1.1 200 OK\r\nX-Fill: ", std::string(4096, 'a')},
      {"endless interim answers", "", "HTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawLoopbackServer server([&](int fd, const std::atomic<bool>& stopping) {
      RawLoopbackServer::flood(fd, c.once, c.repeat, stopping);
    });
    // The time-out is generous, so the error shows that the size limit ended the download before
    // it.
    auto response = http_.get_blocking({server.url("http"), 5.0});
    EXPECT_EQ(response.error, "headers too large");
    EXPECT_FALSE(response.ok());
  }
}

TEST_F(CurlHttpClientTest, DestroyingTheClientEndsDownloadsInFlightAtOnce) {
  RawLoopbackServer server([](int fd, const std::atomic<bool>& stopping) {
    RawLoopbackServer::trickle(fd, "HTTP/1.1 200 OK\r\n", "X-Slow: y\r\n", 100ms, stopping);
  });
  // Held by pointer so the test can destroy the client at a chosen moment, while both calls live
  // on in the test's own pointers.
  auto client = std::make_unique<CurlHttpClient>();
  auto first = client->get({server.url("http"), 60.0});
  auto second = client->get({server.url("http"), 60.0});
  // Waits until both downloads have a connection, since queued ones would not show that open
  // connections are broken off.
  auto give_up = Clock::now() + 5s;
  while (server.accepted() < 2 && Clock::now() < give_up) std::this_thread::sleep_for(1ms);
  ASSERT_EQ(server.accepted(), 2);
  auto started = Clock::now();
  client.reset();
  // Both downloads have nearly 60 s left, so destruction must interrupt them and not wait them
  // out.
  EXPECT_LT(Clock::now() - started, 1s);
  EXPECT_FALSE(first->done());  // never delivered: nobody polls a client that is gone
}

TEST_F(CurlHttpClientTest, AnyConfiguredTimeOutIsClampedAndStillDownloads) {
  struct Case {
    double configured;
    double used;
  };
  // Settings are held between 0.1 and 600 seconds: -5 and 0 rise to 0.1, the two huge ones fall to
  // 600, and 3 stays.
  for (auto c : {Case{9.2e9, 600}, Case{1e308, 600}, Case{-5, 0.1}, Case{0, 0.1}, Case{3, 3}}) {
    SCOPED_TRACE(c.configured);
    Config config(nlohmann::json{{"http", {{"timeout_seconds", c.configured}}}});
    auto request = configured_request(config, server_.url("/text"));
    EXPECT_DOUBLE_EQ(request.timeout_seconds, c.used);
    // A time-out of 0.1 s is only compared, as a download that short of time could fail on a busy
    // machine.
    if (c.used >= 1) {
      EXPECT_EQ(http_.get_blocking(request).body, "hello");
    }
  }
  // This request skips the configuration and its clamp, so the client itself has to cope with the
  // huge number.
  HttpRequest unclamped{server_.url("/text"), 9.2e9};
  EXPECT_EQ(http_.get_blocking(unclamped).body, "hello");
}

TEST_F(CurlHttpClientTest, HttpsIsVerifiedAgainstTrustedCertificates) {
  RawLoopbackServer server([](int fd, const std::atomic<bool>& stopping) {
    // Anything but a handshake: the client must fail, not send its request in the clear.
    RawLoopbackServer::flood(fd, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", "", stopping);
  });
  // A client that fell back to plain http would return status 200 and the body "ok", so the empty
  // body matters as much as the error.
  auto response = http_.get_blocking({server.url("https"), 2.0});
  EXPECT_FALSE(response.ok());
  EXPECT_FALSE(response.error.empty());
  EXPECT_TRUE(response.body.empty());
}

// Company and school networks reach the web through a proxy named in the environment; a host
// in no_proxy is asked directly.
TEST_F(CurlHttpClientTest, ProxiesComeFromTheEnvironment) {
  testing::LoopbackServer proxy;
  std::string asked_for;
  proxy.routes().Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
    // A client asks a proxy for the whole address and not just the path, so the target equals the
    // full url.
    asked_for = req.target;
    res.set_content("via proxy", "text/plain");
  });
  proxy.start();
  const std::string url = "http://content.skycar.invalid/ad-ids.json";
  // url("") gives the scheme, host and port without a path, which is the form a proxy setting
  // takes.
  setenv("http_proxy", proxy.url("").c_str(), 1);
  const auto proxied = http_.get_blocking({url, 5});
  // The same client object is used again, so it must look at the environment for each download and
  // not just when it is made.
  setenv("no_proxy", "content.skycar.invalid", 1);
  const auto direct = http_.get_blocking({url, 5});
  // The environment belongs to the whole process, so a setting left behind would redirect later
  // tests.
  unsetenv("http_proxy");
  unsetenv("no_proxy");
  EXPECT_EQ(proxied.body, "via proxy") << proxied.error;
  EXPECT_EQ(asked_for, url);
  EXPECT_FALSE(direct.ok());  // the made-up host does not resolve
}

}  // namespace
}  // namespace skycar
