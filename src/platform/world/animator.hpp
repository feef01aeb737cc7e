#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.hpp"

namespace skycar {

// One test of a transition on a parameter.
struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  std::string parameter;
  Mode mode = Mode::If;  // If: a true bool or a set trigger; IfNot: a false bool
  float threshold = 0.f;
};

// A move between states, taken when every condition holds. An empty `from` means any state.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
};

// A transition taken, and the triggers it used up.
struct AnimatorEvent {
  std::int64_t frame = 0;
  std::string from;
  std::string to;
  std::vector<std::string> triggers;
};

// Animation parameters by name plus a small observable state machine that scene content sets
// up. Nothing is drawn from it here; the renderer or tests read the current state. Parameters
// come into being when first set. Transitions are checked once a frame after the routines and
// delayed calls, any-state ones first; at most one is taken per frame.
class Animator : public Behaviour<Animator> {
 public:
  static constexpr std::string_view kClassName = "Animator";
  static void reflect(Reflect<Animator>& r);

  void set_bool(std::string_view name, bool value);
  bool get_bool(std::string_view name) const;
  void set_float(std::string_view name, float value);
  float get_float(std::string_view name) const;
  void set_integer(std::string_view name, int value);
  int get_integer(std::string_view name) const;
  // A trigger stays set until a transition uses it or it is reset.
  void set_trigger(std::string name);
  void reset_trigger(std::string name);
  bool trigger_set(std::string_view name) const;

  // The first state added is where the machine starts.
  Animator& add_state(std::string name);
  Animator& add_transition(AnimatorTransition transition);
  // Shorthands for the usual cases: on a true bool, on a trigger.
  Animator& on_bool(std::string from, std::string to, std::string parameter, bool value = true);
  Animator& on_trigger(std::string from, std::string to, std::string trigger);

  const std::string& current_state() const;
  double state_time() const { return state_time_; }  // scaled seconds in the current state
  // The oldest events are dropped beyond this: every walking robot keeps a log, ~100 bytes an
  // event, and a long level takes it to the limit.
  static constexpr std::size_t kEventLimit = 32;
  const std::vector<AnimatorEvent>& events() const { return events_; }
  void clear_events() { events_.clear(); }

  void late_update() override;

 private:
  struct Parameter {
    enum class Kind { Bool, Float, Int, Trigger } kind = Kind::Bool;
    std::string name;
    float value = 0.f;
  };
  // Transitions as checked each frame: states and parameters by index, conditions in one list.
  struct Test {
    std::size_t parameter = 0;
    AnimatorCondition::Mode mode = AnimatorCondition::Mode::If;
    float threshold = 0.f;
  };
  struct Rule {
    int from = -1;  // any state
    int to = 0;
    std::size_t first = 0;  // its tests in tests_
    std::size_t count = 0;
  };

  Parameter& parameter(std::string_view name);
  const Parameter* find(std::string_view name) const;
  void set(std::string_view name, Parameter::Kind kind, float value);
  float value(std::string_view name) const;
  int state_index(std::string_view name);
  bool holds(const Test& t) const;
  bool try_take(const Rule& r);

  // What the frame's check reads first; names and the event log after.
  double state_time_ = 0.0;
  int state_ = 0;
  std::vector<Rule> rules_;
  std::vector<Test> tests_;
  std::vector<Parameter> parameters_;  // a handful: searched in order
  std::vector<std::string> states_;
  std::vector<AnimatorEvent> events_;
};

}  // namespace skycar
