#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace skycar {

class Component;
class RoutineScheduler;

// What a suspended routine waits for; read by the scheduler after each resume.
struct RoutineWait {
  enum class Kind { NextFrame, ScaledSeconds, UnscaledSeconds, Until };
  Kind kind = Kind::NextFrame;
  double seconds = 0.0;
  std::function<bool()> until;
};

// A waiting routine: a C++20 coroutine started with Component::start_routine.
//   Routine blink() { while (true) { co_await wait_seconds(0.5f); toggle(); } }
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    std::shared_ptr<bool> finished = std::make_shared<bool>(false);
    RoutineScheduler* scheduler = nullptr;  // set when started
    Component* owner = nullptr;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      *finished = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }

  Handle release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // Awaiting a routine from another routine runs it alongside and resumes when it finishes.
  struct Awaiter;
  Awaiter operator co_await() &&;

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes once at least this much scaled game time has passed (on a later frame).
inline detail::WaitAwaiter wait_seconds(double seconds) {
  return {{RoutineWait::Kind::ScaledSeconds, seconds, {}}};
}
// Resumes once this much real time has passed, whatever the time scale.
inline detail::WaitAwaiter wait_realtime(double seconds) {
  return {{RoutineWait::Kind::UnscaledSeconds, seconds, {}}};
}
inline detail::WaitAwaiter next_frame() {
  return {{RoutineWait::Kind::NextFrame, 0.0, {}}};
}
// Resumes on the first later frame on which the condition holds (polled once a frame).
// GCC 12 destroys a lambda written inside a co_await expression twice, so a condition may own
// nothing: it captures by reference (the routine's locals live as long as it waits). What the
// wait itself should keep goes by value into the two-argument form below.
template <class Condition>
requires std::is_trivially_destructible_v<Condition> detail::WaitAwaiter wait_until(
    Condition condition) {
  return {{RoutineWait::Kind::Until, 0.0, std::function<bool()>(condition)}};
}
// The same, keeping `kept` (a shared_ptr, a string) until the wait ends and asking
// condition(kept): co_await wait_until(call, [](const auto& c) { return c->done(); });
template <class Kept, class Condition>
requires std::is_trivially_destructible_v<Condition> detail::WaitAwaiter wait_until(
    Kept kept, Condition condition) {
  return {{RoutineWait::Kind::Until, 0.0,
           [kept = std::move(kept), condition] { return condition(std::as_const(kept)); }}};
}

struct Routine::Awaiter {
  Routine child;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle parent);
  void await_resume() const noexcept {}
};

}  // namespace skycar
