#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace skycar::input {

// Held state and per-frame edges of named inputs. Presses and releases are queued and take
// effect at the next begin_frame, where "went down" and "went up" become visible for exactly
// that frame. A press and a release queued for the same frame show both edges in that frame
// and leave the input up.
class InputEdges {
 public:
  void press(std::string_view name) { queued_.emplace_back(name, true); }
  void release(std::string_view name) { queued_.emplace_back(name, false); }
  // Down and held for one frame, up on the following one.
  void tap(std::string_view name);
  // Lets go of everything held (focus lost, scene reset).
  void release_all();

  void begin_frame();

  bool down(std::string_view name) const { return state(name).down; }
  bool held(std::string_view name) const { return state(name).held; }
  bool up(std::string_view name) const { return state(name).up; }
  // Every input that went down this frame, in name order.
  std::vector<std::string> went_down() const;

 private:
  struct State {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  const State& state(std::string_view name) const;
  void apply(const std::string& name, bool pressed);

  std::map<std::string, State, std::less<>> states_;
  std::vector<std::pair<std::string, bool>> queued_;
  std::vector<std::pair<std::string, bool>> queued_next_;  // releases of taps
};

}  // namespace skycar::input
