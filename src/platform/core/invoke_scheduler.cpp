/*
 * Holds delayed and repeating calls by method name and runs the due ones on each tick. Cancelling
 * only marks an entry; tick erases marked entries after its loop, so a running method can add or
 * cancel calls without shifting the indices in use.
 */
#include "platform/core/invoke_scheduler.hpp"

#include <algorithm>

#include "platform/core/component.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace skycar {

void InvokeScheduler::add(Component& owner, std::string method, double delay, double repeat) {
  entries_.push_back(
      {Ref<Component>(&owner), &owner, std::move(method), time_.time() + delay, repeat});
}

void InvokeScheduler::cancel(const Component& owner) {
  for (auto& e : entries_)
    if (e.owner_key == &owner) e.cancelled = true;
}

void InvokeScheduler::cancel(const Component& owner, std::string_view method) {
  for (auto& e : entries_)
    if (e.owner_key == &owner && e.method == method) e.cancelled = true;
}

bool InvokeScheduler::pending(const Component& owner, std::string_view method) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.cancelled && e.owner_key == &owner && e.method == method && e.owner;
  });
}

void InvokeScheduler::tick() {
  // Calls may add further calls; those wait for a later frame.
  std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (entries_[i].cancelled || !entries_[i].owner) {
      entries_[i].cancelled = true;
      continue;
    }
    // The epsilon lets a call run when rounding leaves the clock a hair short of its due time.
    if (time_.time() + Time::kClockEpsilon < entries_[i].due) continue;
    Component* target = entries_[i].owner.get();
    // Copied because the call may add entries and regrow the vector, which would invalidate a
    // reference into it.
    std::string method = entries_[i].method;
    if (entries_[i].repeat > 0) {
      // Counts from the due time, not from now, so lateness does not add up: due 2.0, repeat 0.5,
      // run at 2.1, next due 2.5.
      entries_[i].due += entries_[i].repeat;
    } else {
      entries_[i].cancelled = true;
    }
    if (!target->has_method(method)) {
      log_.error("Trying to invoke method " + target->class_name() + "." + method +
                 " couldn't be called.");
      continue;
    }
    target->call(method);
  }
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cancelled; }),
      entries_.end());
}

}  // namespace skycar
