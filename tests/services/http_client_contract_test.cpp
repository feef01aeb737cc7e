// The behaviour every HttpClient shares, run against each implementation: the in-memory one
// serves its routes itself, the libcurl one fetches them from a server on the loopback address.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "http_loopback_server.hpp"
#include "platform/services/curl_http_client.hpp"
#include "platform/services/memory_http_client.hpp"

namespace skycar {
namespace {

using namespace std::chrono_literals;

// Where the routes of a test live and the client that asks for them.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual std::string url(const std::string& path) = 0;
  virtual void serve(const std::string& path, int status, std::string body) = 0;
  virtual HttpClient& client() = 0;
};

class MemoryBackend : public Backend {
 public:
  // Nothing connects to this host: the address is just the key under which the memory client finds
  // the route.
  std::string url(const std::string& path) override { return "https://routes.example" + path; }
  void serve(const std::string& path, int status, std::string body) override {
    http_.serve(url(path), status, std::move(body));
  }
  HttpClient& client() override { return http_; }

 private:
  MemoryHttpClient http_;
};

class LoopbackBackend : public Backend {
 public:
  LoopbackBackend() {
    // The route is looked up when a request arrives, so serve() may add or replace routes while
    // the server is running.
    server_.routes().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      // Requests are handled on server threads while the test calls serve() on its own, and both
      // use the map.
      std::lock_guard lock(mutex_);
      auto route = routes_.find(req.path);
      if (route == routes_.end()) {
        // A path that was not served answers 404, so the test of a missing address can expect the
        // same from both backends.
        res.status = 404;
        return;
      }
      res.status = route->second.first;
      res.set_content(route->second.second, "application/octet-stream");
    });
    server_.start();
  }
  std::string url(const std::string& path) override { return server_.url(path); }
  void serve(const std::string& path, int status, std::string body) override {
    std::lock_guard lock(mutex_);
    routes_[path] = {status, std::move(body)};
  }
  HttpClient& client() override { return http_; }

 private:
  // Members are destroyed in reverse order. The lock and the map stand before the server because
  // its handlers use them until its threads have stopped.
  std::mutex mutex_;
  std::map<std::string, std::pair<int, std::string>> routes_;
  testing::LoopbackServer server_;
  CurlHttpClient http_;  // goes first, so no download outlives the server
};

struct ClientKind {
  const char* name;
  // A factory and not a ready object, so each test starts with its own routes, server and client.
  std::function<std::unique_ptr<Backend>()> make;
};

const ClientKind kClientKinds[] = {
    {"Memory", [] { return std::make_unique<MemoryBackend>(); }},
    {"Curl", [] { return std::make_unique<LoopbackBackend>(); }},
};

class HttpClientContract : public ::testing::TestWithParam<ClientKind> {
 protected:
  HttpClientContract() : backend_(GetParam().make()) {}

  HttpClient& http() { return backend_->client(); }

  // Polls like the frame loop would, with a guard so a broken client fails instead of hanging.
  void await(const HttpCall& call) {
    auto give_up = std::chrono::steady_clock::now() + 20s;
    while (!call.done() && std::chrono::steady_clock::now() < give_up) {
      http().poll();
      std::this_thread::sleep_for(1ms);
    }
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper but not
    // the test that called it.
    ASSERT_TRUE(call.done()) << call.url();
  }

  std::unique_ptr<Backend> backend_;
};

TEST_P(HttpClientContract, TextAndBytesArriveAtAPollAfterTheyWereAskedFor) {
  // The length is given because the bytes contain a NUL, at which a plain C string would end. A
  // client that handled bodies as C strings would deliver 4 bytes instead of 7.
  const std::string bytes("\x89PNG\0\x01\xff", 7);
  backend_->serve("/text", 200, "hello");
  backend_->serve("/bytes", 200, bytes);
  auto text = http().get({backend_->url("/text")});
  auto image = http().get({backend_->url("/bytes")});
  // Even a client that has the answer at hand must not finish a call inside get(), so callers can
  // set up their state before the result arrives.
  EXPECT_FALSE(text->done());
  await(*text);
  await(*image);
  EXPECT_TRUE(text->response().ok());
  EXPECT_EQ(text->response().body, "hello");
  EXPECT_EQ(image->response().status, 200);
  EXPECT_EQ(image->response().body, bytes);
  EXPECT_EQ(http().get_blocking({backend_->url("/bytes")}).body, bytes);
}

TEST_P(HttpClientContract, ErrorStatusesAreResponsesNotFailures) {
  backend_->serve("/fail", 500, "server error");
  auto failed = http().get_blocking({backend_->url("/fail")});
  EXPECT_EQ(failed.status, 500);
  EXPECT_EQ(failed.body, "server error");
  // The error text is for downloads that brought no usable answer. A 500 did bring one, so its
  // status and body are kept and only ok() is false.
  EXPECT_TRUE(failed.error.empty());
  EXPECT_FALSE(failed.ok());
  auto missing = http().get_blocking({backend_->url("/missing")});
  EXPECT_EQ(missing.status, 404);
  EXPECT_TRUE(missing.error.empty());
}

TEST_P(HttpClientContract, OtherSchemesAreRefusedWithoutConnecting) {
  // Three foreign schemes, then two http(s) addresses refused for their form: one without a host
  // and one with a user name before the host.
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "javascript:alert(1)",
                          "http://", "https://user@127.0.0.1/"}) {
    SCOPED_TRACE(url);
    auto call = http().get({url});
    // A refusal takes the same path as a download: it is not done when get() returns, and one poll
    // delivers it.
    EXPECT_FALSE(call->done());
    http().poll();
    ASSERT_TRUE(call->done());
    EXPECT_NE(call->response().error.find("unsupported address"), std::string::npos);
    EXPECT_FALSE(http().get_blocking({url}).error.empty());
  }
}

TEST_P(HttpClientContract, BodiesPastTheCapAreDropped) {
  backend_->serve("/big", 200, std::string(200'000, 'b'));
  HttpRequest capped{backend_->url("/big")};
  // One byte below the body's size is already too large, while a cap of exactly 200,000 lets it
  // through, so the cap itself is still allowed.
  capped.max_bytes = 199'999;
  auto call = http().get(capped);
  await(*call);
  // The same request goes through both the polled and the blocking path, which must report the cap
  // alike.
  for (const auto& response : {call->response(), http().get_blocking(capped)}) {
    EXPECT_EQ(response.error, "too large");
    EXPECT_TRUE(response.body.empty());
    EXPECT_FALSE(response.ok());
  }
  capped.max_bytes = 200'000;
  EXPECT_EQ(http().get_blocking(capped).body.size(), 200'000u);
}

TEST_P(HttpClientContract, ACallNobodyHoldsIsDroppedQuietly) {
  backend_->serve("/text", 200, "hello");
  // The returned pointer is dropped at once, so nothing in the test owns this call while its
  // download is pending. The next call must still arrive through the same client.
  http().get({backend_->url("/text")});
  auto kept = http().get({backend_->url("/text")});
  await(*kept);
  EXPECT_EQ(kept->response().body, "hello");
}

// The name becomes the last part of the test's name, as in
// AllClients/HttpClientContract.ErrorStatusesAreResponsesNotFailures/Curl. GoogleTest accepts only
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(AllClients, HttpClientContract, ::testing::ValuesIn(kClientKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skycar
