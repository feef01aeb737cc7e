#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skycar::input {

// The keys and gamepad controls of the player's actions: the data's defaults with the
// player's own choices over them. A control belongs to one action at a time, except where the
// defaults themselves share it (Escape pauses a level and backs out of a menu). The desktop
// front end reads the bindings again whenever `revision()` moves on.
class KeyBindings {
 public:
  enum class Device { Keys, Pad };

  struct Action {
    std::string name;
    std::string label;                                   // as players read it: "Reset vehicle"
    std::vector<std::string> keys, pad;                  // as bound now, first one shown
    std::vector<std::string> default_keys, default_pad;  // from the data
  };

  // Without a label the name is shown made readable ("reset_vehicle": "Reset vehicle").
  void add_action(std::string name, std::vector<std::string> keys, std::vector<std::string> pad,
                  std::string label = {});
  const std::vector<Action>& actions() const { return actions_; }
  const Action* find(std::string_view name) const;

  // Makes `control` the action's first control of that device, in place of the one there.
  // Refused, with the message to show, when another action holds it or the action is unknown.
  std::optional<std::string> bind(std::string_view action, Device device,
                                  const std::string& control);
  // Puts a whole list back as stored (no clash check: it was checked when chosen).
  void set(std::string_view action, Device device, std::vector<std::string> controls);
  void reset_to_defaults();
  std::uint64_t revision() const { return revision_; }

  // While the options wait for "press a key", the front end hands presses here instead of
  // acting on them. The pad's press is kept until the options take it.
  void set_capturing(std::optional<Device> device) { capturing_ = device; }
  std::optional<Device> capturing() const { return capturing_; }
  void offer_pad(std::string control) { offered_pad_ = std::move(control); }
  std::optional<std::string> take_offered_pad();

  // The device the player last worked an action with, so that hints name its controls.
  void set_in_use(Device device) { in_use_ = device; }
  Device in_use() const { return in_use_; }
  // The first control bound to the action on the device in use, else on the other device;
  // empty when the action has none.
  std::string control_for(std::string_view action) const;

 private:
  Action* find_mutable(std::string_view name);
  const Action* holder(Device device, const std::string& control, const Action& asking) const;

  std::vector<Action> actions_;
  std::uint64_t revision_ = 1;
  std::optional<Device> capturing_;
  std::optional<std::string> offered_pad_;
  Device in_use_ = Device::Keys;
};

// "reset_vehicle" as a player reads it: "Reset vehicle".
std::string readable_name(std::string_view name);

// "Left, D": the controls of a list as shown and stored.
std::string join_controls(const std::vector<std::string>& controls);
std::vector<std::string> split_controls(std::string_view text);

}  // namespace skycar::input
