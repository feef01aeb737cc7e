#include "platform/world/animator.hpp"

#include <algorithm>

namespace skycar {

void Animator::reflect(Reflect<Animator>& r) {
  r.method("set_trigger", &Animator::set_trigger)
      .method("reset_trigger", &Animator::reset_trigger)
      .property("current_state", &Animator::current_state);
}

void Animator::set(std::string_view name, Parameter::Kind kind, float v) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) it = parameters_.emplace(std::string(name), Parameter{}).first;
  it->second = {kind, v};
}

float Animator::value(std::string_view name) const {
  auto it = parameters_.find(name);
  return it == parameters_.end() ? 0.f : it->second.value;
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

Animator& Animator::add_state(std::string name) {
  if (std::find(states_.begin(), states_.end(), name) != states_.end()) return *this;
  if (states_.empty()) state_ = name;
  states_.push_back(std::move(name));
  return *this;
}

Animator& Animator::add_transition(AnimatorTransition t) {
  if (!t.from.empty()) add_state(t.from);
  add_state(t.to);
  transitions_.push_back(std::move(t));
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

bool Animator::holds(const AnimatorCondition& c) const {
  float v = value(c.parameter);
  switch (c.mode) {
    case AnimatorCondition::Mode::If:
      return v != 0.f;
    case AnimatorCondition::Mode::IfNot:
      return v == 0.f;
    case AnimatorCondition::Mode::Greater:
      return v > c.threshold;
    case AnimatorCondition::Mode::Less:
      return v < c.threshold;
    case AnimatorCondition::Mode::Equals:
      return v == c.threshold;
    case AnimatorCondition::Mode::NotEqual:
      return v != c.threshold;
  }
  return false;
}

bool Animator::try_take(const AnimatorTransition& t) {
  if (!t.from.empty() && t.from != state_) return false;
  if (t.from.empty() && t.to == state_) return false;  // any-state never re-enters itself
  if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](auto& c) { return holds(c); }))
    return false;
  AnimatorEvent e{world().time().frame_count(), state_, t.to, {}};
  for (const auto& c : t.conditions) {
    auto it = parameters_.find(c.parameter);
    if (it == parameters_.end() || it->second.kind != Parameter::Kind::Trigger) continue;
    it->second.value = 0.f;
    e.triggers.push_back(c.parameter);
  }
  state_ = t.to;
  state_time_ = 0.0;
  events_.push_back(std::move(e));
  if (events_.size() > kEventLimit) events_.erase(events_.begin());
  return true;
}

void Animator::late_update() {
  state_time_ += world().time().delta_time();
  for (bool any_state : {true, false})
    for (const auto& t : transitions_)
      if (t.from.empty() == any_state && try_take(t)) return;
}

}  // namespace skycar
