#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"

namespace skycar {

// Ends a subscription when it goes (keep it in the subscriber); harmless once the event is gone.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      cancel_ = std::exchange(other.cancel_, {});
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  void reset() {
    if (auto cancel = std::exchange(cancel_, {})) cancel();
  }

 private:
  std::function<void()> cancel_;
};

// An event. Handlers run synchronously, in the order they subscribed; a handler may subscribe
// or unsubscribe others while the event is raised (one unsubscribed then does not run). Every
// subscription is scoped: to a component, which it ends with, or to a Subscription.
template <class... A>
class Event {
 public:
  using Handler = std::function<void(A...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Runs while `owner` lives and is not being destroyed.
  void subscribe(Component& owner, Handler handler) {
    add(std::make_shared<Entry>(Entry{Ref<Component>(&owner), true, std::move(handler)}));
  }
  // Runs until the returned subscription ends.
  [[nodiscard]] Subscription subscribe(Handler handler) {
    auto entry = std::make_shared<Entry>(Entry{{}, false, std::move(handler)});
    add(entry);
    return Subscription([state = std::weak_ptr<State>(state_), weak = std::weak_ptr(entry)] {
      auto s = state.lock();
      if (auto e = weak.lock(); s && e) s->remove(*e);
    });
  }

  bool has_subscribers() const { return subscriber_count() > 0; }
  std::size_t subscriber_count() const {
    if (!state_) return 0;
    std::size_t n = 0;
    for (const auto& e : state_->entries) n += e->live() ? 1 : 0;
    return n;
  }

  void raise(A... args) const {
    if (!state_ || state_->entries.empty()) return;
    std::erase_if(state_->entries, [](const auto& e) { return !e->live(); });
    // Handlers may change the list, so they run from a copy of it; the usual few subscribers
    // are copied onto the stack, as some events are raised by every enemy every frame.
    const auto& entries = state_->entries;
    if (entries.size() <= kOnStack) {
      std::array<std::shared_ptr<Entry>, kOnStack> snapshot;
      std::copy(entries.begin(), entries.end(), snapshot.begin());
      run(std::span(snapshot.data(), entries.size()), args...);
    } else {
      auto snapshot = entries;
      run(std::span(snapshot), args...);
    }
  }

 private:
  struct Entry {
    Ref<Component> owner;
    bool owned = false;
    Handler handler;
    bool cancelled = false;
    bool live() const { return !cancelled && (!owned || (owner && !being_destroyed(*owner))); }
  };
  struct State {
    std::vector<std::shared_ptr<Entry>> entries;
    void remove(Entry& e) {
      e.cancelled = true;
      std::erase_if(entries, [&e](const auto& p) { return p.get() == &e; });
    }
  };

  static constexpr std::size_t kOnStack = 4;

  static void run(std::span<const std::shared_ptr<Entry>> snapshot, A... args) {
    for (const auto& e : snapshot)
      if (e->live() && e->handler) e->handler(args...);
  }

  static bool being_destroyed(const Component& c) {
    return c.pending_destroy() || c.game_object().pending_destroy();
  }
  // Ended subscriptions go here too, not only when the event is raised: an event that is
  // seldom raised would otherwise keep one for every component that ever listened.
  void add(std::shared_ptr<Entry> entry) {
    if (!state_) state_ = std::make_shared<State>();
    std::erase_if(state_->entries, [](const auto& e) { return !e->live(); });
    state_->entries.push_back(std::move(entry));
  }

  std::shared_ptr<State> state_;  // made on first subscription
};

}  // namespace skycar
