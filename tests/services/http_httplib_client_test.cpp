/*
 * Runs HttplibHttpClient against a real HTTP server on the loopback address and checks what a
 * caller sees: bodies, statuses, error texts and the moment a call counts as done. The fixture
 * registers the routes and starts the server before each test. Tests then either use
 * get_blocking(), or take a call from get() and drive it through await(), which polls the client.
 * Handlers run on the server's threads, so they share only an atomic counter and the server's
 * mutex-guarded gate with the test thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "http_loopback_server.hpp"
#include "platform/services/httplib_http_client.hpp"

namespace skycar {
namespace {

using namespace std::chrono_literals;

class HttplibClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& r = server_.routes();
    r.Get("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain");
    });
    r.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
      // The explicit length of 7 keeps the embedded zero byte; built from the literal alone, the
      // string would end after its first 4 bytes.
      res.set_content(std::string("\x89PNG\0\x01\xff", 7), "image/png");
    });
    r.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("server error", "text/plain");
    });
    r.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // The gate opens only when server_ is destroyed, as no test here calls release(), so "late"
      // is never sent while a test body runs.
      server_.hold();
      res.set_content("late", "text/plain");
    });
    r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(200'000, 'b'), "text/plain");
    });
    r.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
      // A chunked answer carries no Content-Length, so the client can learn its size only by
      // reading. The offset counts the bytes written so far: after 100 chunks of 10,000 it reaches
      // 1,000,000 and the provider ends the body.
      res.set_chunked_content_provider("text/plain",
                                       [](std::size_t offset, httplib::DataSink& sink) {
                                         if (offset >= 1'000'000) {
                                           sink.done();
                                         } else {
                                           std::string chunk(10'000, 's');
                                           sink.write(chunk.data(), chunk.size());
                                         }
                                         return true;
                                       });
    });
    r.Get("/moved",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
    r.Get("/loop",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    r.Get("/counted", [this](const httplib::Request&, httplib::Response& res) {
      // Counted before the answer is built, so a non-zero value proves that the request arrived,
      // not that the client has its answer.
      ++handled_;
      res.set_content("counted", "text/plain");
    });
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
    // A failed ASSERT_TRUE returns from await() only; the calling test still runs its remaining
    // checks.
    ASSERT_TRUE(call.done()) << call.url();
  }

  // Declared before http_ and so destroyed after it: the client goes first, then the server's
  // destructor opens the gate and joins its thread.
  testing::LoopbackServer server_;
  std::atomic<int> handled_{0};
  HttplibHttpClient http_;
};

TEST_F(HttplibClientTest, GetsTextAndBytes) {
  auto text = http_.get(request("/text"));
  // Both requests are started before the first poll, so two calls are pending on one client and
  // each must get its own body.
  auto bytes = http_.get(request("/bytes"));
  await(http_, *text);
  await(http_, *bytes);
  EXPECT_TRUE(text->response().ok());
  EXPECT_EQ(text->response().body, "hello");
  EXPECT_EQ(bytes->response().status, 200);
  EXPECT_EQ(bytes->response().body, std::string("\x89PNG\0\x01\xff", 7));
}

TEST_F(HttplibClientTest, ServerErrorIsAResponseNotAFailure) {
  auto response = http_.get_blocking(request("/fail"));
  EXPECT_EQ(response.status, 500);
  EXPECT_EQ(response.body, "server error");
  // The error text is for exchanges that broke down. A 500 arrives complete, so status and body
  // are kept and only ok() turns false.
  EXPECT_TRUE(response.error.empty());
  EXPECT_FALSE(response.ok());
}

TEST_F(HttplibClientTest, CompletionShowsOnlyAfterPoll) {
  auto call = http_.get(request("/counted"));
  while (handled_ == 0) std::this_thread::sleep_for(1ms);
  std::this_thread::sleep_for(100ms);  // let the worker store the answer
  // The answer has had time to arrive, yet done() must stay false because nothing has polled since
  // get().
  EXPECT_FALSE(call->done());
  await(http_, *call);
  EXPECT_EQ(call->response().body, "counted");
}

TEST_F(HttplibClientTest, SilentServerTimesOut) {
  auto blocking = http_.get_blocking(request("/slow", 0.3));
  auto call = http_.get(request("/slow", 0.3));
  await(http_, *call);
  // Both ended while the handler was still held, so the time-out ended them.
  for (const auto& response : {blocking, call->response()}) {
    EXPECT_FALSE(response.ok());
    EXPECT_EQ(response.error, "timed out");
  }
}

TEST_F(HttplibClientTest, BodiesPastTheCapAreDropped) {
  // The two paths exceed the cap in different ways: the first has a body of known length, the
  // second shows its size only as chunks come in.
  for (const char* path : {"/big", "/stream"}) {
    SCOPED_TRACE(path);
    auto capped = request(path);
    capped.max_bytes = 50'000;
    auto response = http_.get_blocking(capped);
    EXPECT_EQ(response.error, "too large");
    EXPECT_TRUE(response.body.empty());
    EXPECT_FALSE(response.ok());
  }
  // The cap is inclusive: a body of exactly 200,000 bytes passes a cap of 200,000.
  auto exact = request("/big");
  exact.max_bytes = 200'000;
  EXPECT_EQ(http_.get_blocking(exact).body.size(), 200'000u);
}

TEST_F(HttplibClientTest, FollowsRedirectsABoundedNumberOfTimes) {
  auto moved = http_.get_blocking(request("/moved"));
  EXPECT_TRUE(moved.ok());
  EXPECT_EQ(moved.body, "hello");
  // This route redirects to itself, so only a limit on the number of hops can end the request.
  EXPECT_EQ(http_.get_blocking(request("/loop")).error, "too many redirects");
}

TEST_F(HttplibClientTest, RefusesOtherSchemesWithoutConnecting) {
  auto call = http_.get({"file:///etc/hostname"});
  EXPECT_FALSE(call->done());
  // One poll without any wait is enough, and the refusal is delivered the same way as any other
  // result, never from within get().
  http_.poll();
  ASSERT_TRUE(call->done());
  EXPECT_FALSE(call->response().ok());
  EXPECT_NE(call->response().error.find("unsupported address"), std::string::npos);
  EXPECT_FALSE(http_.get_blocking({"ftp://127.0.0.1/"}).error.empty());
}

TEST_F(HttplibClientTest, ClosedPortIsAnError) {
  // Starting and stopping a server yields a port number that was just free and no longer has a
  // listener.
  testing::LoopbackServer closed;
  closed.start();
  auto url = closed.url("/");
  closed.stop();
  auto response = http_.get_blocking({url, 2});
  EXPECT_FALSE(response.ok());
  EXPECT_FALSE(response.error.empty());
}

}  // namespace
}  // namespace skycar
