#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace skycar {

// An event without arguments. Handlers run synchronously, in the order they subscribed; a
// handler may subscribe or unsubscribe others while the event is being raised.
template <class Callback = std::function<void()>>
class Event {
 public:
  using Handle = std::uint64_t;

  Handle subscribe(Callback callback) {
    handlers_.push_back({++last_, std::move(callback)});
    return last_;
  }
  void unsubscribe(Handle handle) {
    std::erase_if(handlers_, [handle](const Entry& e) { return e.handle == handle; });
  }
  bool has_subscribers() const { return !handlers_.empty(); }
  std::size_t subscriber_count() const { return handlers_.size(); }

  void raise() const {
    if (handlers_.empty()) return;
    auto snapshot = handlers_;
    for (auto& entry : snapshot)
      if (entry.callback) entry.callback();
  }

 private:
  struct Entry {
    Handle handle;
    Callback callback;
  };
  std::vector<Entry> handlers_;
  Handle last_ = 0;
};

}  // namespace skycar
