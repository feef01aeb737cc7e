/*
 * Checks the in-memory HTTP client that stands in for a network. Answers are set by address with
 * serve() and fail(), get() starts a call that poll() later completes, and get_blocking() hands
 * back the response directly. The tests pin down which answer an address gets, when a call counts
 * as done, how many past addresses are kept and which requests end in an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/memory_http_client.hpp"

namespace skycar {
namespace {

TEST(MemoryHttpClient, AnswersRoutesFailuresAndUnknownAddresses) {
  MemoryHttpClient http;
  http.serve("https://a.example/ok", 200, "body");
  http.serve("https://a.example/broken", 500, "oops");
  http.fail("https://a.example/down", "connection refused");

  auto ok = http.get({"https://a.example/ok"});
  auto broken = http.get({"https://a.example/broken"});
  auto down = http.get({"https://a.example/down"});
  // No answer was set for this address, so it must come back as a 404.
  auto unknown = http.get({"https://a.example/missing"});
  // One poll finishes all four calls, whatever their outcome.
  http.poll();

  EXPECT_TRUE(ok->response().ok());
  EXPECT_EQ(ok->response().body, "body");
  EXPECT_EQ(broken->response().status, 500);
  EXPECT_FALSE(broken->response().ok());
  EXPECT_EQ(down->response().error, "connection refused");
  EXPECT_FALSE(down->response().ok());
  EXPECT_EQ(unknown->response().status, 404);
  EXPECT_EQ(http.requested(),
            (std::vector<std::string>{"https://a.example/ok", "https://a.example/broken",
                                      "https://a.example/down", "https://a.example/missing"}));
}

// A long session keeps only the latest addresses it asked for, in order.
TEST(MemoryHttpClient, RemembersOnlyTheLatestRequests) {
  MemoryHttpClient http;
  // Goes well past the limit so that old addresses have to be dropped.
  const std::size_t asked = 3 * MemoryHttpClient::kRememberedRequests + 7;
  for (std::size_t i = 0; i < asked; ++i)
    http.get_blocking({"https://a.example/" + std::to_string(i)});
  ASSERT_LE(http.requested().size(), MemoryHttpClient::kRememberedRequests);
  // The client may drop old addresses in bulk, so a length from half the limit up to the limit is
  // accepted.
  ASSERT_GE(http.requested().size(), MemoryHttpClient::kRememberedRequests / 2);
  EXPECT_EQ(http.requested().back(), "https://a.example/" + std::to_string(asked - 1));
  // With n addresses kept, the oldest must be number asked - n: for 107 asked and 60 kept, that is
  // 47.
  EXPECT_EQ(http.requested().front(),
            "https://a.example/" + std::to_string(asked - http.requested().size()));
}

TEST(MemoryHttpClient, CallCompletesAtTheNextPollOnly) {
  MemoryHttpClient http;
  http.serve("https://a.example/x", 200, "x");
  // A poll made before the call exists must not count towards completing it.
  http.poll();
  auto first = http.get({"https://a.example/x"});
  EXPECT_FALSE(first->done());
  EXPECT_EQ(first->response().status, 0);

  http.poll();
  EXPECT_TRUE(first->done());
  // The poll that finished the first call must not finish this one, though the address is the
  // same.
  auto second = http.get({"https://a.example/x"});
  EXPECT_FALSE(second->done());
  http.poll();
  EXPECT_TRUE(second->done());
}

TEST(MemoryHttpClient, RefusesNonWebAddressesAndOversizedBodies) {
  MemoryHttpClient http;
  http.serve("https://a.example/big", 200, std::string(100, 'x'));
  EXPECT_FALSE(http.get_blocking({"file:///etc/passwd"}).error.empty());

  HttpRequest small{"https://a.example/big"};
  // The body is 100 bytes, so a limit of 99 refuses it and leaves no partial body, while a limit
  // of exactly 100 lets it through.
  small.max_bytes = 99;
  auto response = http.get_blocking(small);
  EXPECT_EQ(response.error, "too large");
  EXPECT_TRUE(response.body.empty());
  small.max_bytes = 100;
  EXPECT_TRUE(http.get_blocking(small).ok());
}

}  // namespace
}  // namespace skycar
