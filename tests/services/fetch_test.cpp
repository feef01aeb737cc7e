/*
 * Runs coroutine routines on a component in a test world and checks what they wrote to the
 * component's list. The fixture creates one object with that component; a test starts routines on
 * it, advances the world with step() and then reads the list, which shows how far the routines got
 * and in what order. Answers come from the fixture's http object, which also records the addresses
 * asked for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/services/fetch.hpp"
#include "support/world_fixture.hpp"

namespace skycar::testing {
namespace {

constexpr const char* kUrl = "http://files.test/a-long-enough-address-to-live-on-the-heap.json";

// Routines written the natural way; run under the sanitizer build, a value destroyed twice or
// read after it was freed fails here.
struct Downloader : Behaviour<Downloader> {
  static constexpr std::string_view kClassName = "FetchTestDownloader";
  std::string url = kUrl;
  std::vector<std::string> got;
  int frames_waited = 0;

  Routine twice() {
    HttpResponse first = co_await fetch(world(), url);
    got.push_back(std::to_string(first.status) + " " + first.body);
    HttpResponse second = co_await fetch(world(), "http://files.test/missing");
    got.push_back(std::to_string(second.status));
  }
  Routine keeps_by_value() {
    // The weak_ptr watches the string without owning it. After the move below, the wait holds the
    // sole owning reference.
    auto owned = std::make_shared<std::string>(200, 'x');
    std::weak_ptr<std::string> watch = owned;
    co_await wait_until(std::move(owned), [this](const std::shared_ptr<std::string>& text) {
      // False on the first two calls and true on the third, so the string has to survive several
      // polls.
      return ++frames_waited >= 3 && text->size() == 200;
    });
    got.push_back(watch.expired() ? "freed" : "kept");
    int polls = 0;
    // A local of a coroutine lives in its frame, so this reference stays valid while the routine
    // is suspended.
    co_await wait_until([&polls] { return ++polls == 2; });
    got.push_back("polled " + std::to_string(polls));
  }
};

class FetchTest : public ::testing::Test, public WorldFixture {
 protected:
  FetchTest() {
    object = &world().create_object("downloader");
    downloader = &object->add_component<Downloader>();
  }
  GameObject* object = nullptr;
  Downloader* downloader = nullptr;
};

TEST_F(FetchTest, AwaitedDownloadsGiveTheirResponsesInTurn) {
  http.serve(kUrl, 200, "body");
  downloader->start_routine(downloader->twice());
  step(6);
  EXPECT_EQ(downloader->got, (std::vector<std::string>{"200 body", "404"}));
  EXPECT_EQ(http.requested(), (std::vector<std::string>{kUrl, "http://files.test/missing"}));
}

TEST_F(FetchTest, AWaitKeepsWhatItWasGivenUntilItEndsAndNoLonger) {
  downloader->start_routine(downloader->keeps_by_value());
  step(8);
  EXPECT_EQ(downloader->got, (std::vector<std::string>{"freed", "polled 2"}));
}

TEST_F(FetchTest, ARoutineEndedWhileItDownloadsLeavesNothingBehind) {
  http.serve(kUrl, 200, "body");
  downloader->start_routine(downloader->twice());
  downloader->start_routine(downloader->keeps_by_value());
  step();
  world().destroy(*object);
  step(6);
  SUCCEED();  // the sanitizer build checks that the routines' frames were freed once
}

}  // namespace
}  // namespace skycar::testing
