/*
 * Keeps suspended coroutines and resumes each one once its wait is over. Starting a routine runs
 * it at once; if it suspends, arm() notes the frame and any clock target, and tick() resumes it
 * when due() agrees. Entries own their coroutine frames, and a routine that ends during a tick is
 * only marked dead, leaving compact() to destroy its frame afterwards.
 */
#include "platform/core/routine_scheduler.hpp"

#include <algorithm>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace skycar {

void Routine::Awaiter::await_suspend(Routine::Handle parent) {
  auto& p = parent.promise();
  // The parent polls a shared flag, not the child's promise, because the child's frame may be
  // destroyed before the parent looks. An empty child counts as finished.
  auto finished = child.handle_ ? child.handle_.promise().finished : std::make_shared<bool>(true);
  p.wait = {RoutineWait::Kind::Until, 0.0, [finished] { return *finished; }};
  if (p.scheduler && p.owner) p.scheduler->start(*p.owner, std::move(child));
}

Routine::Awaiter Routine::operator co_await() && {
  return Awaiter{std::move(*this)};
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
  for (auto& e : started_while_ticking_)
    if (e.handle) e.handle.destroy();
}

void RoutineScheduler::start(Component& owner, Routine routine) {
  Entry e{Ref<Component>(&owner), &owner, routine.release()};
  if (!e.handle) return;
  e.handle.promise().scheduler = this;
  e.handle.promise().owner = &owner;
  if (!resume(e)) {
    e.handle.destroy();
    return;
  }
  (ticking_ ? started_while_ticking_ : entries_).push_back(std::move(e));
}

void RoutineScheduler::stop_all(const Component& owner) {
  auto stop = [&](std::vector<Entry>& list) {
    for (auto& e : list)
      if (e.owner_key == &owner) e.dead = true;
  };
  stop(entries_);
  stop(started_while_ticking_);
  // During a tick the caller may be the very routine being stopped, and a running frame must not
  // be destroyed.
  if (!ticking_) compact();
}

bool RoutineScheduler::resume(Entry& e) {
  // A wait that has ended lets go of what it kept (a download, a condition's values).
  e.handle.promise().wait = {};
  e.handle.resume();
  if (auto err = e.handle.promise().error) {
    try {
      std::rethrow_exception(err);
    } catch (const std::exception& ex) {
      log_.error(std::string("A routine stopped with an error: ") + ex.what());
    } catch (...) {
      log_.error("A routine stopped with an unknown error");
    }
    return false;
  }
  if (e.handle.done()) return false;
  arm(e);
  return true;
}

void RoutineScheduler::arm(Entry& e) {
  const auto& w = e.handle.promise().wait;
  e.suspended_frame = time_.frame_count();
  // A 0.5 s wait begun at time 2.0 gets target 2.5.
  if (w.kind == RoutineWait::Kind::ScaledSeconds) e.target = time_.time() + w.seconds;
  if (w.kind == RoutineWait::Kind::UnscaledSeconds) e.target = time_.unscaled_time() + w.seconds;
}

bool RoutineScheduler::due(const Entry& e) const {
  // Even a zero-second wait or a condition that already holds takes until the next frame.
  if (time_.frame_count() <= e.suspended_frame) return false;
  const auto& w = e.handle.promise().wait;
  switch (w.kind) {
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::ScaledSeconds:
      return time_.time() + Time::kClockEpsilon >= e.target;
    case RoutineWait::Kind::UnscaledSeconds:
      return time_.unscaled_time() + Time::kClockEpsilon >= e.target;
    case RoutineWait::Kind::Until:
      return !w.until || w.until();
  }
  return true;
}

void RoutineScheduler::tick() {
  // While this is set, start() fills the other list, so entries_ cannot reallocate under the
  // reference held across resume().
  ticking_ = true;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.dead || !e.owner) {
      e.dead = true;
      continue;
    }
    if (!due(e)) continue;
    if (!resume(entries_[i])) entries_[i].dead = true;
  }
  ticking_ = false;
  for (auto& e : started_while_ticking_) entries_.push_back(std::move(e));
  started_while_ticking_.clear();
  compact();
}

void RoutineScheduler::compact() {
  auto dead = [](Entry& e) {
    // remove_if tests each entry exactly once, so no frame is destroyed twice.
    if (!e.dead && e.owner) return false;
    if (e.handle) e.handle.destroy();
    return true;
  };
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), dead), entries_.end());
}

}  // namespace skycar
