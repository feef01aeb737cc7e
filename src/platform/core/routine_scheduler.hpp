#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"

namespace skycar {

class Component;
class Log;
class Time;

// Runs the waiting routines of all components between frames.
class RoutineScheduler {
 public:
  RoutineScheduler(const Time& time, Log& log) : time_(time), log_(log) {}
  ~RoutineScheduler();

  // Runs the routine up to its first wait and keeps it if it is not finished.
  void start(Component& owner, Routine routine);
  void stop_all(const Component& owner);
  void tick();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Ref<Component> owner;
    const Component* owner_key;
    Routine::Handle handle;
    double target = 0.0;
    std::int64_t suspended_frame = 0;
    bool dead = false;
  };
  bool resume(Entry& e);  // false when finished
  void arm(Entry& e);
  bool due(const Entry& e) const;
  void compact();

  const Time& time_;
  Log& log_;
  std::vector<Entry> entries_;
  std::vector<Entry> started_while_ticking_;
  bool ticking_ = false;
};

}  // namespace skycar
