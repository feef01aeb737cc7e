#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/event.hpp"

namespace skycar {
namespace {

struct Listener : Behaviour<Listener> {
  static constexpr std::string_view kClassName = "Listener";
  int heard = 0;
};

TEST(Events, AComponentsSubscriptionEndsWhenItIsDestroyed) {
  World w;
  Event<int> shot;
  auto& a = w.create_object("a").add_component<Listener>();
  auto& b = w.create_object("b").add_component<Listener>();
  shot.subscribe(a, [&a](int n) { a.heard += n; });
  shot.subscribe(b, [&b](int n) { b.heard += n; });
  shot.raise(2);
  EXPECT_EQ(a.heard, 2);

  w.destroy(b.game_object());  // destruction pending: already deaf
  shot.raise(3);
  EXPECT_EQ(b.heard, 2);
  w.step(1.0 / 60);  // b is gone: no call into freed memory
  shot.raise(1);
  // The three raises add 2, 3 and 1, so a heard them all, while b stopped at 2.
  EXPECT_EQ(a.heard, 6);
  EXPECT_EQ(shot.subscriber_count(), 1u);
}

// An event that is never raised still lets go of the handlers of listeners that are gone,
// so scene after scene of listeners cannot pile up on it.
TEST(Events, EndedSubscriptionsAreReleasedWithoutARaise) {
  World w;
  Event<> seldom;
  auto held = std::make_shared<int>(0);
  for (int scene = 0; scene < 50; ++scene) {
    auto& l = w.create_object("listener").add_component<Listener>();
    seldom.subscribe(l, [held] {});
    w.destroy(l.game_object());
    w.step(1.0 / 60);
  }
  EXPECT_LE(held.use_count(), 2);  // ours and at most the newest, not one for every scene
  EXPECT_EQ(seldom.subscriber_count(), 0u);
}

TEST(Events, ASubscriptionEndsWithItsScopeAndMayOutliveItsEvent) {
  int heard = 0;
  auto shot = std::make_unique<Event<>>();
  {
    Subscription s = shot->subscribe([&] { ++heard; });
    shot->raise();
  }
  shot->raise();
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(shot->has_subscribers());

  Subscription late = shot->subscribe([&] { ++heard; });
  shot.reset();
  late.reset();  // the event is gone: nothing to end
  SUCCEED();
}

TEST(Events, HandlersChangingSubscriptionsWhileRaised) {
  Event<> e;
  int first = 0, second = 0, added = 0;
  Subscription s2;
  std::optional<Subscription> s3;
  Subscription s1 = e.subscribe([&] {
    ++first;
    s2.reset();                                   // not run in this raise
    if (!s3) s3 = e.subscribe([&] { ++added; });  // runs from the next raise on
  });
  // Subscribed after the first handler, so that one runs earlier and can still cancel this one.
  s2 = e.subscribe([&] { ++second; });
  e.raise();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(added, 0);
  e.raise();
  EXPECT_EQ(added, 1);
}

// The same with more subscribers than a raise keeps its copy of on the stack: the ones in
// between run once each.
TEST(Events, ACrowdOfHandlersChangingSubscriptionsWhileRaised) {
  for (int crowd : {2, 6}) {
    Event<> e;
    int between = 0, last = 0, added = 0;
    Subscription s_last;
    std::optional<Subscription> s_added;
    Subscription s_first = e.subscribe([&] {
      s_last.reset();
      if (!s_added) s_added = e.subscribe([&] { ++added; });
    });
    std::vector<Subscription> middle;
    for (int i = 0; i < crowd; ++i) middle.push_back(e.subscribe([&] { ++between; }));
    s_last = e.subscribe([&] { ++last; });
    e.raise();
    EXPECT_EQ(between, crowd) << crowd;
    EXPECT_EQ(last, 0) << crowd;
    EXPECT_EQ(added, 0) << crowd;
    e.raise();
    EXPECT_EQ(added, 1) << crowd;
  }
}

}  // namespace
}  // namespace skycar
