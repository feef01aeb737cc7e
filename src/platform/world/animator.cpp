/*
 * Runs a state machine over named parameters. Setters store each value as a float tagged with its
 * kind, add_transition turns names into indices, and late_update advances the state's clock and
 * takes at most one rule per call. A taken rule uses up its triggers, switches the state and
 * records an event. States and parameters are appended, not removed or reordered, which keeps the
 * stored indices valid.
 */
#include "platform/world/animator.hpp"

#include <algorithm>
#include <span>

namespace skycar {

void Animator::reflect(Reflect<Animator>& r) {
  r.method("set_trigger", &Animator::set_trigger)
      .method("reset_trigger", &Animator::reset_trigger)
      .property("current_state", &Animator::current_state);
}

// Finds a parameter or adds it as a Bool of 0, a kind that stays until a setter changes it. The
// reference holds only until the next addition, which may move the storage.
Animator::Parameter& Animator::parameter(std::string_view name) {
  for (Parameter& p : parameters_)
    if (p.name == name) return p;
  return parameters_.emplace_back(Parameter{Parameter::Kind::Bool, std::string(name), 0.f});
}

const Animator::Parameter* Animator::find(std::string_view name) const {
  for (const Parameter& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

// The latest setter also decides the kind: set_bool on a trigger's name makes it a Bool, which a
// transition no longer clears.
void Animator::set(std::string_view name, Parameter::Kind kind, float v) {
  Parameter& p = parameter(name);
  p.kind = kind;
  p.value = v;
}

// An unknown name reads as 0 and is not added, unlike in parameter().
float Animator::value(std::string_view name) const {
  const Parameter* p = find(name);
  return p ? p->value : 0.f;
}

void Animator::set_bool(std::string_view name, bool v) {
  set(name, Parameter::Kind::Bool, v ? 1.f : 0.f);
}
bool Animator::get_bool(std::string_view name) const {
  return value(name) != 0.f;
}
void Animator::set_float(std::string_view name, float v) {
  set(name, Parameter::Kind::Float, v);
}
float Animator::get_float(std::string_view name) const {
  return value(name);
}
// Held as a float, so whole numbers beyond 2^24 may lose their last digits.
void Animator::set_integer(std::string_view name, int v) {
  set(name, Parameter::Kind::Int, static_cast<float>(v));
}
int Animator::get_integer(std::string_view name) const {
  return static_cast<int>(value(name));
}
void Animator::set_trigger(std::string name) {
  set(name, Parameter::Kind::Trigger, 1.f);
}
void Animator::reset_trigger(std::string name) {
  set(name, Parameter::Kind::Trigger, 0.f);
}
bool Animator::trigger_set(std::string_view name) const {
  return value(name) != 0.f;
}

const std::string& Animator::current_state() const {
  static const std::string none;
  return states_.empty() ? none : states_[static_cast<std::size_t>(state_)];
}

int Animator::state_index(std::string_view name) {
  auto it = std::find(states_.begin(), states_.end(), name);
  if (it == states_.end()) it = states_.insert(states_.end(), std::string(name));
  return static_cast<int>(it - states_.begin());
}

Animator& Animator::add_state(std::string name) {
  state_index(name);
  return *this;
}

// A condition on a parameter never set reads it as 0, as before it is set.
Animator& Animator::add_transition(AnimatorTransition t) {
  Rule r;
  // -1 marks a rule that may start from any state.
  r.from = t.from.empty() ? -1 : state_index(t.from);
  r.to = state_index(t.to);
  // A rule's conditions lie side by side in tests_, so a start and a count describe them: after
  // rules with 2 and 1 conditions, the next one starts at 3.
  r.first = tests_.size();
  r.count = t.conditions.size();
  for (const AnimatorCondition& c : t.conditions) {
    const std::size_t index = static_cast<std::size_t>(&parameter(c.parameter) - &parameters_[0]);
    tests_.push_back({index, c.mode, c.threshold});
  }
  rules_.push_back(r);
  return *this;
}

Animator& Animator::on_bool(std::string from, std::string to, std::string parameter, bool v) {
  using Mode = AnimatorCondition::Mode;
  return add_transition(
      {std::move(from), std::move(to), {{std::move(parameter), v ? Mode::If : Mode::IfNot, 0.f}}});
}

Animator& Animator::on_trigger(std::string from, std::string to, std::string trigger) {
  return add_transition(
      {std::move(from), std::move(to), {{std::move(trigger), AnimatorCondition::Mode::If, 0.f}}});
}

bool Animator::holds(const Test& t) const {
  const float v = parameters_[t.parameter].value;
  switch (t.mode) {
    case AnimatorCondition::Mode::If:
      return v != 0.f;
    case AnimatorCondition::Mode::IfNot:
      return v == 0.f;
    case AnimatorCondition::Mode::Greater:
      return v > t.threshold;
    case AnimatorCondition::Mode::Less:
      return v < t.threshold;
    case AnimatorCondition::Mode::Equals:
      return v == t.threshold;
    case AnimatorCondition::Mode::NotEqual:
      return v != t.threshold;
  }
  return false;
}

bool Animator::try_take(const Rule& r) {
  if (r.from >= 0 && r.from != state_) return false;
  if (r.from < 0 && r.to == state_) return false;  // any-state never re-enters itself
  const auto tests = std::span(tests_).subspan(r.first, r.count);
  // A rule without conditions passes here, as all_of is true for an empty range.
  if (!std::all_of(tests.begin(), tests.end(), [&](const Test& t) { return holds(t); }))
    return false;
  // Built before state_ changes, while current_state() still names the state being left.
  AnimatorEvent e{
      world().time().frame_count(), current_state(), states_[static_cast<std::size_t>(r.to)], {}};
  for (const Test& t : tests) {
    Parameter& p = parameters_[t.parameter];
    // Triggers are cleared once a rule is taken, so setting one serves a single transition; Bool,
    // Int and Float values stay.
    if (p.kind != Parameter::Kind::Trigger) continue;
    p.value = 0.f;
    e.triggers.push_back(p.name);
  }
  state_ = r.to;
  state_time_ = 0.0;
  events_.push_back(std::move(e));
  if (events_.size() > kEventLimit) events_.erase(events_.begin());
  return true;
}

// Tries the any-state rules first, then those tied to a state, each group in the order added.
// Returning after the first one taken keeps a chain from A to B to C from running through in a
// single call. Time is added before the tests, so a state just entered ends the call at 0.
void Animator::late_update() {
  state_time_ += world().time().delta_time();
  for (bool any_state : {true, false})
    for (const Rule& r : rules_)
      if ((r.from < 0) == any_state && try_take(r)) return;
}

}  // namespace skycar
