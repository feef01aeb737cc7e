#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/render/desktop/controls.hpp"
#include "platform/render/desktop/menu_focus.hpp"

namespace skycar {
class World;
}
namespace skycar::input {
class HoldButton;
}

namespace skycar::desktop {

// Turns the player's keys and gamepad into the game's input: bound actions hold on-screen
// buttons, click buttons, hold named inputs, push axes and pause the level (see ControlAction).
// An action is held while any of its keys or pad controls is. One press does one thing: while a
// menu or dialogue is on top only its buttons are clicked, the first action of a key that acts
// takes the press, and a press so used does not reach the game's keyboard; every other key
// reaches it by name.
class ControlMapper {
 public:
  ControlMapper(World& world, ControlsTable table);

  void key(std::string_view name, bool down);
  // Everything held on the gamepad now; the difference from the last call is applied.
  void set_pad(const std::set<std::string>& held);
  // Once a frame: held actions take hold of their buttons that have appeared since (the
  // flying car's controls after transforming with a direction still held).
  void update();
  // Lets go of every key, button and input (the window lost focus).
  void release_all();

  bool held(std::string_view action) const;
  const ControlsTable& table() const { return table_; }
  const MenuFocus& focus() const { return focus_; }
  // The mouse was used: the menu focus hides.
  void pointer_used() { focus_.hide(); }
  // Whether a screenshot was asked for since the last call.
  bool take_screenshot_request() { return std::exchange(screenshot_asked_, false); }

 private:
  struct ActionState {
    std::set<std::string> sources;  // "key:W", "pad:A"
    std::vector<Ref<input::HoldButton>> holding;
    bool pad_key = false;  // the gamepad pressed the action's first key on the keyboard
  };

  // Both return whether the press was used; `used_before`: an earlier action of the same
  // key or pad control used it, so this one only holds.
  bool set_source(const ControlAction& action, const std::string& source, bool down,
                  bool used_before);
  bool start(const ControlAction& action, ActionState& state, bool from_pad, bool used_before);
  bool act(const ControlAction& action);
  void stop(const ControlAction& action, ActionState& state);
  void take_hold_buttons(const ControlAction& action, ActionState& state);
  void update_axes();
  bool capturing() const;
  void follow_bindings();

  World& world_;
  ControlsTable table_;
  std::map<std::string, ActionState, std::less<>> states_;
  std::set<std::string> pad_held_;
  std::set<std::string> keys_held_;
  std::set<std::string> used_keys_;  // held keys whose press a menu or the pause used
  std::map<std::string, float, std::less<>> axes_;
  MenuFocus focus_;
  bool screenshot_asked_ = false;
  std::uint64_t bindings_revision_ = 0;
};

}  // namespace skycar::desktop
