/*
 * Declares a queue of named component calls, where each entry carries its own due time, repeat
 * interval and cancelled mark.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.hpp"

namespace skycar {

class Component;
class Log;
class Time;

// Delayed calls of operations by name ("LoadScene" in 4 s), counted in scaled time.
class InvokeScheduler {
 public:
  InvokeScheduler(const Time& time, Log& log) : time_(time), log_(log) {}

  void add(Component& owner, std::string method, double delay, double repeat_rate = -1.0);
  void cancel(const Component& owner);
  void cancel(const Component& owner, std::string_view method);
  bool pending(const Component& owner, std::string_view method) const;
  void tick();

 private:
  struct Entry {
    Ref<Component> owner;
    // Compared by address and not dereferenced; whether the component still lives is answered by
    // `owner`.
    const Component* owner_key;
    std::string method;
    double due;
    // Zero or less means the call runs once.
    double repeat;
    bool cancelled = false;
  };

  // Held by reference, so the clock and the log must outlive the scheduler.
  const Time& time_;
  Log& log_;
  std::vector<Entry> entries_;
};

}  // namespace skycar
