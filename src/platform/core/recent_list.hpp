#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace skycar {

// The latest entries of a journal kept for tests and the console. A game left running for
// hours adds to such a journal without end, so once `limit` entries are held the oldest half
// goes: adding stays cheap, and the newest entries are always there, oldest first.
template <class T>
class RecentList {
 public:
  static constexpr std::size_t kDefaultLimit = 1000;

  explicit RecentList(std::size_t limit = kDefaultLimit) : limit_(limit < 2 ? 2 : limit) {}

  void push_back(T value) {
    if (items_.size() >= limit_) {
      const std::size_t drop = limit_ / 2;
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(drop));
      dropped_ += drop;
    }
    items_.push_back(std::move(value));
  }
  void clear() { items_.clear(); }

  const std::vector<T>& items() const { return items_; }
  // How many entries went to make room, all older than those kept.
  std::size_t dropped() const { return dropped_; }

 private:
  std::size_t limit_;
  std::vector<T> items_;
  std::size_t dropped_ = 0;
};

}  // namespace skycar
