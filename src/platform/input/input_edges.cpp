/*
 * Turns queued presses and releases into per-frame edges. Calls between frames only fill the
 * queues; begin_frame clears the old edges and applies the queue in order, so readers see a stable
 * state until the next call.
 */
#include "platform/input/input_edges.hpp"

namespace skycar::input {

void InputEdges::tap(std::string_view name) {
  queued_.emplace_back(name, true);
  queued_next_.emplace_back(name, false);
}

void InputEdges::release_all() {
  for (auto& [name, s] : states_)
    if (s.held) queued_.emplace_back(name, false);
}

void InputEdges::begin_frame() {
  for (auto& [name, s] : states_) s.down = s.up = false;
  // A tap queued before frame N goes down in N; its release moves into queued_ here and is applied
  // in N+1, ahead of anything queued meanwhile.
  auto now = std::move(queued_);
  queued_ = std::move(queued_next_);
  queued_next_.clear();
  for (auto& [name, pressed] : now) apply(name, pressed);
}

void InputEdges::apply(const std::string& name, bool pressed) {
  State& s = states_[name];
  if (pressed == s.held) return;  // a repeat press of a held input is no new edge
  s.held = pressed;
  (pressed ? s.down : s.up) = true;
}

const InputEdges::State& InputEdges::state(std::string_view name) const {
  static const State kNone;
  auto it = states_.find(name);
  return it == states_.end() ? kNone : it->second;
}

std::vector<std::string> InputEdges::went_down() const {
  std::vector<std::string> out;
  for (const auto& [name, st] : states_)
    if (st.down) out.push_back(name);
  return out;
}

}  // namespace skycar::input
